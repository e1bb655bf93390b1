#include "UpdateCheck.h"

#include "AppInfo.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <optional>

namespace {

// A version part: a whole number, surrounding white space allowed (the last
// field usually ends the line).
std::optional<qint64> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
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

// Server answers with an HTTP error status still carry a body, and the body
// alone decides; transport failures carry none.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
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

QString UpdateDecision(const QString &reply, qint64 major, qint64 minor, qint64 bug)
{
    if (reply.compare(UpdateText::FetchFailed, Qt::CaseInsensitive) == 0)
        return UpdateText::Unable;
    // The product code must open the reply: no white space before it.
    if (reply.left(7).compare(QStringLiteral("Quenvar"), Qt::CaseInsensitive) != 0)
        return UpdateText::Unable;

    const QString version = reply.section(u'*', 2, 2);
    const auto feedMajor = wholeNumber(version.section(u'.', 0, 0));
    const auto feedMinor = wholeNumber(version.section(u'.', 1, 1));
    const auto feedBug = wholeNumber(version.section(u'.', 2, 2));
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

    // A new connection object for every run.
    delete m_manager;
    m_manager = new QNetworkAccessManager(this);

    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onReplyFinished);
    m_deadline.start();
}

void UpdateCheck::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply || !m_running)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (error != QNetworkReply::NoError && !(answered && isHttpStatusError(error))) {
        finish(UpdateText::FetchFailed);
        return;
    }
    const QString body = QString::fromUtf8(reply->readAll());
    finish(body.trimmed().isEmpty() ? UpdateText::FetchFailed : body);
}

void UpdateCheck::finish(const QString &result)
{
    if (!m_running)
        return;
    m_running = false;
    m_deadline.stop();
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
