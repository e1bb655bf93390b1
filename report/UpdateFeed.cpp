#include "UpdateFeed.h"

#include "AppInfo.h"

#include <QUrlQuery>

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
