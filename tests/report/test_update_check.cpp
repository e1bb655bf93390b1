/*
 * Tests the update check end to end. UpdateDecision turns a feed reply and a running version into
 * one of three label texts. UpdateCheck fetches the reply from a local FeedServer and emits
 * finished with the raw body or a failure text. UpdateLabel runs that check and turns an update
 * message into a click that opens the update page. The rows pin the reply grammar, the size and
 * time limits, the redirect rules and teardown while a check runs, and m_catcher collects every
 * URL the label asks to open.
 */
#include <QtTest>

#include "AppInfo.h"
#include "FeedTestCase.h"
#include "UpdateCheck.h"
#include "UpdateLabel.h"

#include <QElapsedTimer>

// Decision, request and link of the update check; the fetch runs against a
// server of the test's own on 127.0.0.1.
class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpFeedTestCase(m_catcher); }
    void cleanupTestCase() { cleanUpFeedTestCase(); }
    // Clears the URLs caught so far, so each test counts only the clicks it makes itself.
    void init() { m_catcher.opened.clear(); }

    // Every row is judged against running version 3.0.1 (see decision). The code must start field
    // 1 at its first character, in any letter case, and may be followed by more text. Field 3 must
    // hold three numeric parts, compared part by part as numbers. A trailing line break or further
    // fields are tolerated.
    void decision_data()
    {
        const QString current = UpdateText::Current;
        const QString unable = UpdateText::Unable;
        const QString update = UpdateAvailableMessage();
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        // Only this row carries a realistic field 2; the rest use "x", and the last row shows a
        // version in field 2 is not read.
        QTest::newRow("same version") << "Quenvar*Generator Veltrane*3.0.1" << current;
        QTest::newRow("newer bug") << "Quenvar*x*3.0.2" << update;
        QTest::newRow("newer minor") << "Quenvar*x*3.1.0" << update;
        QTest::newRow("newer major") << "Quenvar*x*4.0.0" << update;
        QTest::newRow("older bug") << "Quenvar*x*3.0.0" << current;
        QTest::newRow("older major") << "Quenvar*x*2.0.0" << current;
        // Major decides first: 2.5.0 is older than 3.0.1 although its minor 5 is above 0.
        QTest::newRow("older major, newer minor") << "Quenvar*x*2.5.0" << current;
        QTest::newRow("older major, newer bug") << "Quenvar*x*2.0.9" << current;
        QTest::newRow("newer major, older minor") << "Quenvar*x*4.0.0" << update;
        // 3.0.10 against 3.0.1 compares bug 10 with 1 as numbers, so it counts as newer.
        QTest::newRow("two-digit parts compare as numbers") << "Quenvar*x*3.0.10" << update;
        QTest::newRow("more fields after the version") << "Quenvar*x*3.0.2*notes*more" << update;
        QTest::newRow("trailing line break") << "Quenvar*x*3.0.2\r\n" << update;
        QTest::newRow("trailing line break, same") << "Quenvar*x*3.0.1\n" << current;
        QTest::newRow("text after the code in field 1") << "QuenvarSim 2025*x*3.0.2" << update;
        QTest::newRow("capital code") << "QUENVAR*x*3.0.2" << update;
        QTest::newRow("lower-case code") << "quenvar*x*3.0.1" << current;
        QTest::newRow("leading space") << " Quenvar*x*3.0.2" << unable;
        QTest::newRow("leading line break") << "\nQuenvar*x*3.0.2" << unable;
        QTest::newRow("other product") << "Quillon*x*9.0.0" << unable;
        QTest::newRow("html page") << "<html><body>Not found</body></html>" << unable;
        QTest::newRow("shorter than the code") << "Quen" << unable;
        QTest::newRow("code alone") << "Quenvar" << unable;
        QTest::newRow("empty") << "" << unable;
        // "XXXX" is the text a failed fetch reports (see fetch_data), and it must map to Unable.
        QTest::newRow("fetch failed") << "XXXX" << unable;
        QTest::newRow("fetch failed, lower case") << "xxxx" << unable;
        QTest::newRow("no field 3") << "Quenvar*x" << unable;
        QTest::newRow("empty field 3") << "Quenvar*x*" << unable;
        QTest::newRow("two parts") << "Quenvar*x*3.1" << unable;
        QTest::newRow("empty part") << "Quenvar*x*3..1" << unable;
        QTest::newRow("empty bug part") << "Quenvar*x*3.0." << unable;
        QTest::newRow("letters in a part") << "Quenvar*x*3.0.2b" << unable;
        QTest::newRow("non-numeric field 3") << "Quenvar*x*latest" << unable;
        // A fourth part gives Current here, the same result as plain 3.0.1.
        QTest::newRow("fraction") << "Quenvar*x*3.0.1.5" << current;
        // A part too large for a number yields Unable, not Update.
        QTest::newRow("part out of range") << "Quenvar*x*99999999999999999999.0.0" << unable;
        QTest::newRow("version in field 2 only") << "Quenvar*3.0.2*" << unable;
    }
    void decision()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        // The running version is passed in, so these rows do not depend on the build's own
        // version.
        QCOMPARE(UpdateDecision(reply, 3, 0, 1), message);
    }

    void decisionAgainstOtherRunningVersions_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<qint64>("bug");
        QTest::addColumn<bool>("update");
        // The columns are qint64, so the rows use ll literals; QFETCH needs the exact type. In
        // 3.9.9 against 3.10.0 the minor 10 beats 9 numerically, which gives an update.
        QTest::newRow("3.2.0 against 3.1.5") << "Quenvar*x*3.1.5" << 3ll << 2ll << 0ll << false;
        QTest::newRow("3.10.1 against 3.9.9") << "Quenvar*x*3.9.9" << 3ll << 10ll << 1ll << false;
        QTest::newRow("3.9.9 against 3.10.0") << "Quenvar*x*3.10.0" << 3ll << 9ll << 9ll << true;
    }
    void decisionAgainstOtherRunningVersions()
    {
        QFETCH(QString, reply);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(qint64, bug);
        QFETCH(bool, update);
        QCOMPARE(UpdateDecision(reply, major, minor, bug),
                 update ? UpdateAvailableMessage() : UpdateText::Current);
    }

    // The one-argument overload compares against AppVersion(): the same triple gives Current, and
    // bug + 1 gives the update message.
    void decisionUsesTheRunningVersion()
    {
        const VersionData &v = AppVersion();
        const QString same = QStringLiteral("Quenvar*x*%1.%2.%3").arg(v.MajorVersion).arg(v.MinorVersion).arg(v.BugVersion);
        const QString next = QStringLiteral("Quenvar*x*%1.%2.%3").arg(v.MajorVersion).arg(v.MinorVersion).arg(v.BugVersion + 1);
        QCOMPARE(UpdateDecision(same), UpdateText::Current);
        QCOMPARE(UpdateDecision(next), UpdateAvailableMessage());
    }

    // Production asks the maker's site over TLS, the query straight after the host.
    void productionAddresses()
    {
        const QString host = SiteHostName();
        QVERIFY(!host.isEmpty());
        QCOMPARE(UpdateFeedBase().scheme(), QStringLiteral("https"));
        const QUrl feed = UpdateFeedUrl();
        QCOMPARE(feed.scheme(), QStringLiteral("https"));
        QCOMPARE(feed.host(), host);
        QCOMPARE(feed.path(), QString());
        const QUrlQuery query(feed);
        QCOMPARE(query.queryItemValue(QStringLiteral("sdc_download")), QStringLiteral("840"));
        QCOMPARE(query.queryItemValue(QStringLiteral("key")), QString::fromStdString(DownloadKey()));
        QCOMPARE(feed.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://%1?sdc_download=840&key=%2").arg(host, QString::fromStdString(DownloadKey())));
        QCOMPARE(UpdatePageUrl().toString(), QStringLiteral("https://%1/?page_id=83").arg(host));
        // The message ends with the host name, so link_data can build a same-prefix text naming
        // another host that must not open.
        QCOMPARE(UpdateAvailableMessage(), QStringLiteral("Update is available - ") + host);
    }

    void downloadKeyIsThirtyPlainCharacters()
    {
        const QString key = QString::fromStdString(DownloadKey());
        QCOMPARE(key.size(), 30);
        for (const QChar c : key)
            QVERIFY(c.isDigit() || (c >= u'a' && c <= u'z'));
    }

    void requestCarriesTheQuery()
    {
        FeedServer server;
        QVERIFY(server.start());
        server.answer(200, "Quenvar*x*3.0.1");
        // The base URL comes from the test server, in place of the production feed.
        UpdateCheck check(server.base());
        QSignalSpy done(&check, &UpdateCheck::finished);
        check.start();
        QVERIFY(done.wait(5000));
        QCOMPARE(server.requests(), 1);
        // Against the local base the request path is "/", followed by the same query the
        // production URL carries.
        QCOMPARE(server.requestLines().first(),
                 "GET /?sdc_download=840&key=" + QByteArray(DownloadKey().c_str()) + " HTTP/1.1");
    }

    // result is the string finished carries, and a null result skips that comparison. message is
    // the label text after the same reply.
    void fetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        const QByteArray newer("Quenvar*x*3.0.2");
        // Whatever the status, a reply with a body is judged by its body.
        for (int status : {200, 203, 301, 302, 400, 401, 403, 404, 407, 418, 500, 503}) {
            QTest::addRow("status %d, no Location", status)
                << status << newer << QByteArray() << QString::fromLatin1(newer) << UpdateAvailableMessage();
        }
        // newer plus "*" is 16 bytes; padding with 'x' brings the body to exactly MaxReplyBytes.
        // It must still be accepted, so the limit is inclusive; oversizedReplies adds one byte to
        // go over it.
        QByteArray longest = newer + "*";
        longest += QByteArray(UpdateCheck::MaxReplyBytes - longest.size(), 'x');
        QTest::newRow("just under the size limit") << 200 << longest << QByteArray() << QString::fromLatin1(longest)
                                                   << UpdateAvailableMessage();
        // Location points back at the same server, which answers 302 each time, so the redirect
        // never resolves and the fetch reports XXXX.
        QTest::newRow("redirect loop") << 302 << newer << QByteArray("Location: /?again\r\n") << "XXXX"
                                       << UpdateText::Unable;
        QTest::newRow("newer version") << 200 << QByteArray("Quenvar*Generator Veltrane*3.0.2\n")
                                       << QByteArray() << "Quenvar*Generator Veltrane*3.0.2\n" << UpdateAvailableMessage();
        QTest::newRow("current version") << 200 << QByteArray("Quenvar*x*3.0.1") << QByteArray() << "Quenvar*x*3.0.1"
                                         << UpdateText::Current;
        // Spaces stay in the reported body, and the decision then fails because the code is no
        // longer at the first character.
        QTest::newRow("body kept untrimmed") << 200 << QByteArray("  Quenvar*x*3.0.2  ") << QByteArray() << "  Quenvar*x*3.0.2  "
                                             << UpdateText::Unable;
        // An empty or whitespace-only body is reported as the failure text, not as the body
        // itself.
        QTest::newRow("empty body") << 200 << QByteArray() << QByteArray() << "XXXX" << UpdateText::Unable;
        QTest::newRow("blank body") << 200 << QByteArray(" \r\n\t ") << QByteArray() << "XXXX" << UpdateText::Unable;
        QTest::newRow("error page") << 500 << QByteArray("<h1>Internal error</h1>") << QByteArray() << "<h1>Internal error</h1>"
                                    << UpdateText::Unable;
        QTest::newRow("body decides, not status") << 404 << QByteArray("Quenvar*x*3.0.2") << QByteArray() << "Quenvar*x*3.0.2"
                                                  << UpdateAvailableMessage();
        // The length 11 is given so the embedded NUL does not end the literal. Only the label's
        // Unable text is checked, since result is null.
        QTest::newRow("garbage") << 200 << QByteArray("\xff\xfe\x00\x01garbage", 11) << QByteArray() << QString()
                                 << UpdateText::Unable;
    }
    // Each reply is fetched twice from the same server: once through UpdateCheck directly, and
    // once through UpdateLabel.
    void fetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, headers);
        QFETCH(QString, result);
        QFETCH(QString, message);
        FeedServer server;
        QVERIFY(server.start());
        server.answer(status, body, headers);

        UpdateCheck check(server.base());
        QSignalSpy done(&check, &UpdateCheck::finished);
        check.start();
        // start returns while the request is still running; isRunning turns false only once
        // finished has fired.
        QVERIFY(check.isRunning());
        QVERIFY(done.wait(5000));
        QCOMPARE(done.size(), 1);
        QVERIFY(!check.isRunning());
        if (!result.isNull())
            QCOMPARE(done.first().first().toString(), result);

        UpdateLabel label(nullptr, QRect(41, 250, 447, 20));
        label.startCheck(server.base());
        // Right after startCheck the label is empty; the "pending" row of link_data shows that
        // empty text opens nothing.
        QCOMPARE(label.text(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(label.text(), message, 5000);
    }

    // Replies far longer than the feed's one line: given up on as soon as they pass
    // the size limit, holding no more than the limit and one read buffer, and long
    // before the deadline however fast the bytes come.
    void oversizedReplies_data()
    {
        QTest::addColumn<int>("kind");  // 0 fixed body, 1 200 MB flood, 2 endless stream
        QTest::addColumn<QByteArray>("body");
        // The body is one byte over the limit but starts with a valid newer line, so Unable proves
        // the size check wins over the content.
        QByteArray overByOne = "Quenvar*x*3.0.2*";
        overByOne += QByteArray(UpdateCheck::MaxReplyBytes + 1 - overByOne.size(), 'x');
        QTest::newRow("limit + 1 byte, newer line first") << 0 << overByOne;
        QTest::newRow("200 MB of *") << 1 << QByteArray();
        QTest::newRow("endless fast stream") << 2 << QByteArray();
    }
    void oversizedReplies()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        FeedServer server;
        QVERIFY(server.start());
        if (kind == 0)
            server.answer(200, body);
        else if (kind == 1)
            server.flood(200LL * 1000 * 1000);
        else
            server.endless();

        UpdateCheck check(server.base());
        QSignalSpy done(&check, &UpdateCheck::finished);
        check.start();
        QVERIFY(done.wait(5500));
        QCOMPARE(done.first().first().toString(), UpdateText::FetchFailed);
        QCOMPARE(UpdateDecision(done.first().first().toString()), UpdateText::Unable);
        // One read may pass the limit before the check sees it, hence the bound of limit plus one
        // read buffer.
        QVERIFY2(check.peakBytesHeld() <= UpdateCheck::MaxReplyBytes + UpdateCheck::ReadBufferBytes,
                 qPrintable(QString::number(check.peakBytesHeld())));
        // The server is stopped from sending long before the end of a big reply.
        QTest::qWait(100);
        // Fewer than 16 MB may leave the server, against a flood of 200 MB.
        QVERIFY2(server.bytesSent() < 16 * 1024 * 1024, qPrintable(QString::number(server.bytesSent())));
        // Still exactly one finished after the extra wait, so giving up reports no second result.
        QCOMPARE(done.size(), 1);
    }

    // Any host change is allowed. The target must be http or https, and https may not drop to
    // http.
    void redirectRule_data()
    {
        QTest::addColumn<QUrl>("from");
        QTest::addColumn<QUrl>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https to https") << QUrl("https://a.example/") << QUrl("https://b.example/x") << true;
        QTest::newRow("http to https") << QUrl("http://a.example/") << QUrl("https://a.example/") << true;
        QTest::newRow("http to http") << QUrl("http://a.example/") << QUrl("http://b.example/") << true;
        QTest::newRow("https down to http") << QUrl("https://a.example/") << QUrl("http://a.example/") << false;
        QTest::newRow("to a file") << QUrl("https://a.example/") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("to ftp") << QUrl("http://a.example/") << QUrl("ftp://a.example/") << false;
        // The unclosed bracket makes an invalid QUrl, which must be refused.
        QTest::newRow("to nothing usable") << QUrl("https://a.example/") << QUrl("https://[bad") << false;
    }
    void redirectRule()
    {
        QFETCH(QUrl, from);
        QFETCH(QUrl, to);
        QFETCH(bool, allowed);
        QCOMPARE(RedirectAllowed(from, to), allowed);
    }

    // A redirect with a new address is followed, and the new reply decides.
    void followsRedirect_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("301") << 301;
        QTest::newRow("302") << 302;
        QTest::newRow("307") << 307;
        QTest::newRow("308") << 308;
    }
    void followsRedirect()
    {
        QFETCH(int, status);
        FeedServer feed;
        QVERIFY(feed.start());
        feed.answer(200, "Quenvar*x*3.0.2");
        FeedServer moved;
        QVERIFY(moved.start());
        // The Location is the feed server's absolute base with "/feed" appended.
        moved.answer(status, "moved", "Location: " + feed.base().toEncoded() + "/feed\r\n");
        UpdateCheck check(moved.base());
        QSignalSpy done(&check, &UpdateCheck::finished);
        check.start();
        QVERIFY(done.wait(5000));
        QCOMPARE(done.first().first().toString(), QStringLiteral("Quenvar*x*3.0.2"));
        QCOMPARE(feed.requests(), 1);
        // The request line is "/feed" followed by a space, so the redirect target is used as
        // given, without the original query.
        QVERIFY(feed.requestLines().first().startsWith("GET /feed "));
    }

    // A refused connection ends with Unable both in the label text and in checkFinished's
    // argument.
    void closedPort()
    {
        UpdateLabel label;
        QSignalSpy done(&label, &UpdateLabel::checkFinished);
        label.startCheck(FeedServer::closedPort());
        QVERIFY(done.wait(5000));
        QCOMPARE(label.text(), UpdateText::Unable);
        QCOMPARE(done.first().first().toString(), UpdateText::Unable);
    }

    // Bytes keep coming, one a second: the deadline counts from the start of
    // the request, so the check gives up long before the whole newer-version
    // reply could arrive.
    void drippingServerMeetsTheDeadline()
    {
        FeedServer server;
        QVERIFY(server.start());
        server.drip("Quenvar*Generator Veltrane*9.9.9\n");

        UpdateLabel label;
        QSignalSpy done(&label, &UpdateLabel::checkFinished);
        QElapsedTimer clock;
        clock.start();
        label.startCheck(server.base());
        QVERIFY(done.wait(15000));
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(label.text(), UpdateText::Unable);
        // The 500 ms slack shows the check did not give up before DeadlineMs.
        QVERIFY2(elapsed >= UpdateCheck::DeadlineMs - 500, qPrintable(QString::number(elapsed)));
        // The 33-byte reply arrives one byte at a time, so between 2 and 19 bytes show the check
        // ended on the deadline, before the full line could arrive.
        QVERIFY(server.bytesDripped() >= 2);
        QVERIFY(server.bytesDripped() < 20);
        // Nothing more is reported once the check has given up.
        QTest::qWait(1500);
        QCOMPARE(done.size(), 1);
    }

    void destroyedWhileRunning()
    {
        FeedServer server;
        QVERIFY(server.start());
        // The silent server accepts the connection and never answers, so the check is still in
        // flight when the label goes.
        server.silent();
        auto *label = new UpdateLabel;
        QSignalSpy done(label, &UpdateLabel::checkFinished);
        label->startCheck(server.base());
        // Deleting only after the connection is counted makes sure the request is really under
        // way.
        QTRY_COMPARE(server.connections(), 1);
        delete label;
        QTest::qWait(200);
        // Deleting a running label must not emit checkFinished.
        QCOMPARE(done.size(), 0);
    }

    // Only the full update message opens the link, in any letter case; the prefix alone, or the
    // prefix with another host, does not.
    void link_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("update available") << UpdateAvailableMessage() << true;
        QTest::newRow("other letter case") << UpdateAvailableMessage().toUpper() << true;
        QTest::newRow("current") << UpdateText::Current << false;
        QTest::newRow("unable") << UpdateText::Unable << false;
        QTest::newRow("pending") << QString() << false;
        QTest::newRow("prefix alone") << UpdateText::AvailablePrefix << false;
        QTest::newRow("other host") << UpdateText::AvailablePrefix + "elsewhere.example" << false;
    }
    void link()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        UpdateLabel label(nullptr, QRect(41, 250, 447, 20));
        // The text is set directly, without a check, so the click rule depends on the text alone;
        // offersUpdate must agree with it.
        label.setText(text);
        label.show();
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(m_catcher.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(m_catcher.opened.first(), UpdatePageUrl());
        QCOMPARE(label.offersUpdate(), opens);
    }

    void linkAfterARealCheck()
    {
        FeedServer server;
        QVERIFY(server.start());
        server.answer(200, "Quenvar*x*3.0.2");
        UpdateLabel label;
        label.show();
        QSignalSpy done(&label, &UpdateLabel::checkFinished);
        // Clicking while the check is pending opens nothing.
        label.startCheck(server.base());
        QTest::mouseClick(&label, Qt::LeftButton);
        QVERIFY(m_catcher.opened.isEmpty());
        QVERIFY(done.wait(5000));
        QTest::mouseClick(&label, Qt::LeftButton);
        // Exactly one URL is opened, the update page, and only by the click after finished.
        QCOMPARE(m_catcher.opened, QList<QUrl>{UpdatePageUrl()});
        // The link goes to the product page on the maker's site, never the feed.
        QCOMPARE(m_catcher.opened.first().host(), SiteHostName());
        QCOMPARE(m_catcher.opened.first().scheme(), QStringLiteral("https"));
    }

private:
    // Filled by the label's open requests throughout the run and emptied by init before each test.
    UrlCatcher m_catcher;
};

QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
