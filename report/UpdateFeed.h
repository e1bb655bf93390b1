#pragma once

#include <QString>
#include <QUrl>

// The maker's update feed and product page, and the decision on the feed's reply:
// pure functions, shared by the About and the settings window's update line.

namespace UpdateText {
inline const QString Current = QStringLiteral("You are running the current version of this software");
inline const QString Unable = QStringLiteral("Unable to check for software update");
inline const QString AvailablePrefix = QStringLiteral("Update is available - ");
// What the fetch gives back when it got no usable body.
inline const QString FetchFailed = QStringLiteral("XXXX");
} // namespace UpdateText

// The web site's host (a build setting).
QString SiteHostName();
// "Update is available - " followed by the web site's host.
QString UpdateAvailableMessage();
// The product page opened by the links: https://<host>/?page_id=83
QUrl UpdatePageUrl();
// Where the feed is asked in production: https://<host>
QUrl UpdateFeedBase();
// The feed request: `base` with the query sdc_download=840&key=<download key>.
QUrl UpdateFeedUrl(const QUrl &base = UpdateFeedBase());

// Turns the fetch result (the reply body as received, or "XXXX") into one of
// the three messages, comparing the feed's version with the running one.
QString UpdateDecision(const QString &reply, qint64 major, qint64 minor, qint64 bug);
// The same, against the running program's version.
QString UpdateDecision(const QString &reply);
