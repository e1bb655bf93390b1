#include "UpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {

bool isWebScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
}

// Failures below the HTTP layer (no connection, a dropped or cut-off transfer,
// TLS, a refused redirect) leave no reply to judge, whatever arrived before.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError;
}

} // namespace

bool RedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || !isWebScheme(from) || !isWebScheme(to))
        return false;
    return !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

UpdateCheck::UpdateCheck(const QUrl &feedBase, QObject *parent)
    : QObject(parent), m_url(UpdateFeedUrl(feedBase))
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setInterval(DeadlineMs);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        finish(UpdateText::FetchFailed);
    });
}

UpdateCheck::~UpdateCheck()
{
    // Leaving with a request in flight: drop it quietly.
    m_running = false;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void UpdateCheck::start()
{
    if (m_running)
        return;
    m_running = true;
    m_peakHeld = 0;
    m_redirects = 0;

    // A new connection object for every run.
    delete m_manager;
    m_manager = new QNetworkAccessManager(this);

    m_clock.start();
    m_deadline.start();
    send(m_url);
}

void UpdateCheck::send(const QUrl &url)
{
    m_body.clear();
    QNetworkRequest request(url);
    // Redirects are followed here rather than by the network layer, which drops
    // the body of a redirect status that names no new address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(ReadBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onReplyFinished);
}

void UpdateCheck::follow(const QUrl &target)
{
    QNetworkReply *previous = m_reply;
    if (++m_redirects > MaxRedirects || !RedirectAllowed(previous->url(), target)) {
        finish(UpdateText::FetchFailed);
        return;
    }
    m_reply = nullptr;
    previous->disconnect(this);
    previous->deleteLater();
    send(target);
}

bool UpdateCheck::takeArrivedBytes()
{
    if (!m_running || !m_reply)
        return false;
    // A steady stream of data can keep the timer from firing on time, so the
    // deadline is checked again whenever something arrives.
    if (m_clock.elapsed() >= DeadlineMs) {
        finish(UpdateText::FetchFailed);
        return false;
    }
    const qint64 available = m_reply->bytesAvailable();
    m_peakHeld = std::max(m_peakHeld, m_body.size() + available);
    // One byte past the limit is enough to know the reply is too long.
    const qint64 room = MaxReplyBytes + 1 - m_body.size();
    if (available > 0)
        m_body += m_reply->read(std::min(available, room));
    if (m_body.size() > MaxReplyBytes) {
        finish(UpdateText::FetchFailed);
        return false;
    }
    return true;
}

void UpdateCheck::onReadyRead()
{
    takeArrivedBytes();
}

void UpdateCheck::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || !m_running || !takeArrivedBytes())
        return;
    // The status is not looked at: any answer of the server is judged by its body.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!answered || isTransportFailure(reply->error())) {
        finish(UpdateText::FetchFailed);
        return;
    }
    // A redirect that names a new address is followed; without one, its body decides.
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isEmpty()) {
        follow(reply->url().resolved(target));
        return;
    }
    const QString body = QString::fromUtf8(m_body);
    finish(body.trimmed().isEmpty() ? UpdateText::FetchFailed : body);
}

void UpdateCheck::finish(const QString &result)
{
    if (!m_running)
        return;
    m_running = false;
    m_deadline.stop();
    m_body.clear();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    emit finished(result);
}
