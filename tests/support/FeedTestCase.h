#pragma once

// Set-up shared by the test cases that fetch from a FeedServer and follow links.

#include "FeedServer.h"

#include <QDesktopServices>
#include <QNetworkProxy>
#include <QString>

// Before the first test: requests go straight to the server on 127.0.0.1, whatever
// proxy the environment names, and every http or https address the program asks
// the desktop to open lands in `catcher`.
inline void setUpFeedTestCase(UrlCatcher &catcher)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
}

// After the last test: http and https go back to the desktop.
inline void cleanUpFeedTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}
