#include "UpdateCheck.h"

#include "AppInfo.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <algorithm>
#include <optional>

namespace {

// A version part: a whole number, surrounding white space allowed (the last
// field usually ends the line).
std::optional<qint64> wholeNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype start = (t.front() == u'+' || t.front() == u'-') ? 1 : 0;
    if (start == t.size())
        return std::nullopt;
    for (qsizetype i = start; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Field `n` (from 0) of `text` split at `separator`; null when there are fewer
// fields. Only the text up to the end of that field is looked at.
QStringView field(QStringView text, QChar separator, int n)
{
    qsizetype from = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0)
            return QStringView();
        from = at + 1;
    }
    const qsizetype end = text.indexOf(separator, from);
    return text.mid(from, end < 0 ? -1 : end - from);
}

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

QString SiteHostName()
{
    return QString::fromStdString(SiteHost());
}

QString UpdateAvailableMessage()
{
    return UpdateText::AvailablePrefix + SiteHostName();
}

QUrl UpdatePageUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(SiteHostName());
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page_id"), QStringLiteral("83"));
    url.setQuery(query);
    return url;
}

QUrl UpdateFeedBase()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(SiteHostName());
    return url;
}

QUrl UpdateFeedUrl(const QUrl &base)
{
    QUrl url = base;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sdc_download"), QStringLiteral("840"));
    query.addQueryItem(QStringLiteral("key"), QString::fromStdString(DownloadKey()));
    url.setQuery(query);
    return url;
}

bool RedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || !isWebScheme(from) || !isWebScheme(to))
        return false;
    return !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

QString UpdateDecision(const QString &reply, qint64 major, qint64 minor, qint64 bug)
{
    if (reply.compare(UpdateText::FetchFailed, Qt::CaseInsensitive) == 0)
        return UpdateText::Unable;
    // The product code must open the reply: no white space before it.
    if (reply.left(7).compare(QStringLiteral("Quenvar"), Qt::CaseInsensitive) != 0)
        return UpdateText::Unable;

    // Field 3 holds the version; the text is walked once, up to its end.
    const QStringView version = field(reply, u'*', 2);
    if (version.isNull())
        return UpdateText::Unable;
    const auto feedMajor = wholeNumber(field(version, u'.', 0));
    const auto feedMinor = wholeNumber(field(version, u'.', 1));
    const auto feedBug = wholeNumber(field(version, u'.', 2));
    if (!feedMajor || !feedMinor || !feedBug)
        return UpdateText::Unable;

    // Newer only when greater at the first part that differs.
    if (*feedMajor != major)
        return *feedMajor > major ? UpdateAvailableMessage() : UpdateText::Current;
    if (*feedMinor != minor)
        return *feedMinor > minor ? UpdateAvailableMessage() : UpdateText::Current;
    if (*feedBug != bug)
        return *feedBug > bug ? UpdateAvailableMessage() : UpdateText::Current;
    return UpdateText::Current;
}

QString UpdateDecision(const QString &reply)
{
    const VersionData &v = AppVersion();
    return UpdateDecision(reply, v.MajorVersion, v.MinorVersion, v.BugVersion);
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

UpdateLabel::UpdateLabel(QWidget *parent, const QRect &geometry)
    : QLabel(QStringLiteral("XX"), parent)
{
    setObjectName(QStringLiteral("UpdateLabel"));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    if (geometry.isValid())
        setGeometry(geometry);
}

void UpdateLabel::startCheck(const QUrl &feedBase)
{
    if (m_check) {
        // A check still in flight is dropped; deleted later, as this may run
        // from inside its own signal.
        m_check->disconnect(this);
        m_check->deleteLater();
    }
    m_check = new UpdateCheck(feedBase, this);
    connect(m_check, &UpdateCheck::finished, this, [this](const QString &reply) {
        showMessage(UpdateDecision(reply));
    });
    showMessage(QString());
    m_check->start();
}

bool UpdateLabel::isChecking() const
{
    return m_check && m_check->isRunning();
}

bool UpdateLabel::offersUpdate() const
{
    return text().compare(UpdateAvailableMessage(), Qt::CaseInsensitive) == 0;
}

void UpdateLabel::showMessage(const QString &message)
{
    setText(message);
    if (offersUpdate()) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(UpdatePageUrl().toString());
    } else {
        unsetCursor();
        setToolTip(QString());
    }
    if (!message.isEmpty())
        emit checkFinished(message);
}

void UpdateLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && offersUpdate())
        QDesktopServices::openUrl(UpdatePageUrl());
    QLabel::mousePressEvent(event);
}
