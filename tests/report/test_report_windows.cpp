/*
 * Drives the attempt report window and the About window through Qt Test: data rows set the inputs,
 * and the tests then read labels, geometry, pictures and flags by object name. The About tests
 * point the window at a local FeedServer, and each test sets that server's reply mode. UrlCatcher
 * records any address the window asks to open, so no browser starts. init() resets both before
 * every test, so each About test begins with a reply carrying 3.0.1, which the tests expect to
 * read as up to date.
 */
#include <QtTest>

#include "AboutWindow.h"
#include "FeedTestCase.h"
#include "ResultWindow.h"
#include "UpdateCheck.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Serves both as the trip input and as the text expected on Label13. Being longer than two
// characters, it switches the report to its trip page.
const char *const kTrip = "Turbine Overspeed TRIP - try again";

// Stops the whole run with qFatal when the name is missing, so later checks never dereference a
// null label.
QLabel *labelOf(QWidget *w, const char *name)
{
    auto *label = w->findChild<QLabel *>(QLatin1String(name));
    if (!label)
        qFatal("no label %s", name);
    return label;
}

// The whole text of a line, also when it had to be shortened on screen.
QString fullText(const QLabel *label)
{
    // An empty tooltip means the label was not shortened, so its text is already whole.
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

QRect windowRect(const QWidget *w)
{
    // Maps the widget's origin into top-level window coordinates. A label nested inside PagePanel1
    // is therefore compared by where it sits in the window, not within its panel.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // m_catcher is handed to setUpFeedTestCase once for the whole run. The feed server must
        // start before any test reads m_feed.base().
        setUpFeedTestCase(m_catcher);
        QVERIFY(m_feed.start());
    }
    void cleanupTestCase() { cleanUpFeedTestCase(); }
    void init()
    {
        m_catcher.opened.clear();
        // Tests that need another reply, or a silent feed, set it after this reset.
        m_feed.answer(200, "Quenvar*Generator Veltrane*3.0.1\n");
    }

    // ---- attempt report ----

    void reportLabels_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("volt");
        QTest::addColumn<double>("phase");
        QTest::addColumn<QString>("other");
        QTest::addColumn<qint64>("instab");
        QTest::addColumn<QStringList>("texts");  // Label1 2 3 7 8 9, ScoreLabel, BannerLabel, Label13
        QTest::addColumn<int>("page");
        QTest::addColumn<qint64>("grade");
        // Rows contrast grade 9 with grade 1 when only the instability count differs (3 against
        // 1), then add a failed close and a trip. In "rough close" the penalties 20 + 30 + 40 = 90
        // leave 10%. In "trip" the table still shows the given differences, while penalties and
        // score are zero and page 1 carries the message.
        QTest::newRow("perfect close")
            << 0.0 << 0.1 << 355.0 << "" << 3ll
            << QStringList{"0.00", "0.10", "355.00", "0", "0", "0", "100%", "Excellent Job", ""} << 0 << 9ll;
        QTest::newRow("perfect close, light instability")
            << 0.0 << 0.1 << 355.0 << "" << 1ll
            << QStringList{"0.00", "0.10", "355.00", "0", "0", "0", "100%", "Excellent Job", ""} << 0 << 1ll;
        QTest::newRow("rough close")
            << 0.5 << -0.45 << 12.5 << "" << 3ll
            << QStringList{"0.50", "-0.45", "12.50", "20", "30", "40", "10%", "Turbine/Generator Destroyed", ""}
            << 0 << 5ll;
        QTest::newRow("phase 345")
            << -1.0 << 0.0 << 345.0 << "" << 3ll
            << QStringList{"-1.00", "0.00", "345.00", "0", "0", "10", "90%", "Not to Bad", ""} << 0 << 3ll;
        QTest::newRow("trip")
            << 1.25 << 0.3 << 20.0 << kTrip << 3ll
            << QStringList{"1.25", "0.30", "20.00", "0", "0", "0", "0%", "Needs More Practice", kTrip} << 1 << 4ll;
    }
    void reportLabels()
    {
        QFETCH(double, speed);
        QFETCH(double, volt);
        QFETCH(double, phase);
        QFETCH(QString, other);
        QFETCH(qint64, instab);
        QFETCH(QStringList, texts);
        QFETCH(int, page);
        QFETCH(qint64, grade);

        // The same instab value fills both instability fields, so the "light instability" row
        // lowers both to 1.
        auto *w = new ResultWindow({speed, volt, phase, other.toStdString(), instab, instab});
        QPointer<ResultWindow> guard(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const char *names[] = {"Label1", "Label2", "Label3", "Label7", "Label8", "Label9",
                               "ScoreLabel", "BannerLabel", "Label13"};
        QStringList shown;
        for (const char *name : names)
            shown << fullText(labelOf(w, name));
        QCOMPARE(shown, texts);
        QCOMPARE(w->findChild<QStackedWidget *>("PagePanel1")->currentIndex(), page);
        QCOMPARE(qint64(w->score()), grade);
        // The canvas must hold exactly the resource GradePicture gives for the expected grade.
        QCOMPARE(w->findChild<PictureCanvas *>("Canvas1")->picture(), GradePicture(grade));

        // Only the chosen page's labels show; banner, picture, score and OK show on both.
        QCOMPARE(labelOf(w, "Label13")->isVisible(), page == 1);
        for (const char *name : {"Label1", "Label7", "Label4", "Label11"})
            QCOMPARE(labelOf(w, name)->isVisible(), page == 0);
        for (const char *name : {"BannerLabel", "ScoreLabel", "Label10"})
            QVERIFY(labelOf(w, name)->isVisible());
        QVERIFY(w->findChild<PictureCanvas *>("Canvas1")->isVisible());
        QVERIFY(w->findChild<QPushButton *>("OKButton")->isVisible());
        // Closing may already have deleted the window. In that case the QPointer reads null, and
        // deleting null does nothing.
        w->close();
        delete guard;
    }

    void reportLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("OK") << "OKButton" << QRect(367, 370, 80, 20);
        QTest::newRow("score") << "ScoreLabel" << QRect(270, 328, 100, 20);
        QTest::newRow("banner") << "BannerLabel" << QRect(20, 27, 428, 20);
        QTest::newRow("picture") << "Canvas1" << QRect(190, 70, 91, 80);
        QTest::newRow("panel") << "PagePanel1" << QRect(72, 162, 340, 152);
        QTest::newRow("speed caption") << "Label4" << QRect(75, 204, 100, 20);
        QTest::newRow("phase caption") << "Label6" << QRect(75, 236, 100, 20);
        QTest::newRow("speed difference") << "Label1" << QRect(197, 204, 100, 20);
        QTest::newRow("voltage difference") << "Label2" << QRect(197, 268, 100, 20);
        QTest::newRow("speed penalty") << "Label7" << QRect(309, 204, 100, 20);
        // Label9 and Label8 sit one pixel below the row they belong to (237 against 236, and 269
        // against 268), and these rows pin that offset.
        QTest::newRow("phase penalty one point lower") << "Label9" << QRect(309, 237, 100, 20);
        QTest::newRow("voltage penalty one point lower") << "Label8" << QRect(309, 269, 100, 20);
    }
    void reportLayout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QScopedPointer<ResultWindow> w(new ResultWindow({}));
        // Stops the window deleting itself on close, so that QScopedPointer stays its only owner.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        auto *control = w->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(windowRect(control), rect);
        // Checked on every row, so each control row also pins the fixed 468 by 410 size and the
        // title.
        QCOMPARE(w->size(), QSize(468, 410));
        QCOMPARE(w->windowTitle(), QStringLiteral("Synchronisation Attempt Report"));
    }

    void reportWindowIsFixedAndHasNoCloseButton()
    {
        QScopedPointer<ResultWindow> w(new ResultWindow({}));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w->minimumSize(), QSize(468, 410));
        QCOMPARE(w->maximumSize(), QSize(468, 410));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
        auto *ok = w->findChild<QPushButton *>("OKButton");
        // Being the default button is what lets Return accept the report in
        // reportClosesOnlyThroughOk.
        QVERIFY(ok->isDefault());
        // The captions keep their design texts.
        QCOMPARE(labelOf(w.data(), "Label10")->text(), QStringLiteral("Score:"));
        QCOMPARE(fullText(labelOf(w.data(), "Label11")), QStringLiteral("Difference"));
        QCOMPARE(labelOf(w.data(), "Label12")->text(), QStringLiteral("Penalty (%)"));
        QCOMPARE(labelOf(w.data(), "Label4")->text(), QStringLiteral("Speed (rpm):"));
        QCOMPARE(labelOf(w.data(), "Label6")->text(), QStringLiteral("Phase (deg):"));
        QCOMPARE(labelOf(w.data(), "Label5")->text(), QStringLiteral("Voltage (kV):"));
    }

    // Escape does not dismiss the report; OK and Return do, and the window goes.
    void reportClosesOnlyThroughOk_data()
    {
        QTest::addColumn<bool>("useReturn");
        QTest::newRow("OK clicked") << false;
        QTest::newRow("Return pressed") << true;
    }
    void reportClosesOnlyThroughOk()
    {
        QFETCH(bool, useReturn);
        QWidget main;
        main.resize(800, 600);
        main.show();
        // Parenting to a shown main window gives open() a window to be modal to, which the
        // modality check relies on.
        QPointer<ResultWindow> w = new ResultWindow({0.0, 0.0, 0.0, "", 3, 3}, &main);
        QSignalSpy finished(w.data(), &QDialog::finished);
        w->open();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QCOMPARE(w->windowModality(), Qt::WindowModal);

        // Escape must neither hide the window nor emit finished.
        QTest::keyClick(w.data(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(finished.size(), 0);

        if (useReturn)
            QTest::keyClick(w.data(), Qt::Key_Return);
        else
            QTest::mouseClick(w->findChild<QPushButton *>("OKButton"), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        // finished carries the result code as its only argument, and it must be Accepted for both
        // OK and Return.
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        // The window is expected to delete itself after closing. QTRY_VERIFY keeps the event loop
        // running until the QPointer reads null.
        QTRY_VERIFY(w.isNull());
    }

    void gradePictures_data()
    {
        QTest::addColumn<qint64>("grade");
        // These are the grades VerdictFor can return: 1 to 5 and 9.
        for (qint64 g : {1, 2, 3, 4, 5, 9})
            QTest::newRow(qPrintable(QString::number(g))) << g;
    }
    void gradePictures()
    {
        QFETCH(qint64, grade);
        const QString resource = GradePicture(grade);
        QVERIFY(!resource.isEmpty());
        QVERIFY(QFile::exists(resource));

        PictureCanvas canvas;
        canvas.resize(91, 80);
        canvas.setPicture(resource);
        // Rendering into a transparent image means any pixel still at alpha 0 was never drawn.
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Something drawn in the middle: a face or the cup.
        QVERIFY(qAlpha(image.pixel(45, 40)) > 200);
        // (45, 40) lies near the centre of the 91 by 80 canvas, and (90, 79) is its last pixel.
        if (grade == 9) {
            // The trophy's white ground fills the whole canvas, corner to corner.
            for (const QPoint p : {QPoint(0, 0), QPoint(90, 0), QPoint(0, 79), QPoint(90, 79)})
                QCOMPARE(image.pixel(p), qRgba(255, 255, 255, 255));
        } else {
            // The faces are round, with nothing drawn around them.
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(90, 79)), 0);
        }
    }

    void unknownGradeDrawsNothing()
    {
        // 0 and 6 lie outside the grade set, so no resource name comes back and the canvas centre
        // stays transparent.
        QVERIFY(GradePicture(0).isEmpty());
        QVERIFY(GradePicture(6).isEmpty());
        PictureCanvas canvas;
        canvas.resize(91, 80);
        canvas.setPicture(GradePicture(0));
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(qAlpha(image.pixel(45, 40)), 0);
    }

    // ---- About window ----

    void versionLine_data()
    {
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<qint64>("bug");
        QTest::addColumn<qint64>("stage");
        QTest::addColumn<QString>("line");
        // Stage codes 3, 2, 1 and 0 give FINAL, BETA, ALPHA and Development. A null QString in the
        // line column marks rows where VersionLine must return no value, as for stages 4 and -1.
        QTest::newRow("final") << 3ll << 0ll << 1ll << 3ll << "Version - 3.0.1 FINAL release";
        QTest::newRow("beta") << 3ll << 0ll << 1ll << 2ll << "Version - 3.0.1 BETA release";
        QTest::newRow("alpha") << 3ll << 0ll << 1ll << 1ll << "Version - 3.0.1 ALPHA release";
        QTest::newRow("development") << 3ll << 0ll << 1ll << 0ll << "Version - 3.0.1 Development release";
        QTest::newRow("two-digit minor") << 3ll << 10ll << 1ll << 3ll << "Version - 3.10.1 FINAL release";
        QTest::newRow("large numbers") << 12345ll << 0ll << 1000ll << 3ll << "Version - 12345.0.1000 FINAL release";
        QTest::newRow("unknown stage") << 3ll << 0ll << 1ll << 4ll << QString();
        QTest::newRow("negative stage") << 3ll << 0ll << 1ll << -1ll << QString();
    }
    void versionLine()
    {
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(qint64, bug);
        QFETCH(qint64, stage);
        QFETCH(QString, line);
        VersionData v;
        v.MajorVersion = major;
        v.MinorVersion = minor;
        v.BugVersion = bug;
        v.StageCode = stage;
        const auto result = VersionLine(v);
        // isNull, not isEmpty, is what marks the rows that expect no line.
        QCOMPARE(result.has_value(), !line.isNull());
        if (result)
            QCOMPARE(*result, line);
    }

    void abbreviatedDate_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("build moment") << 3846922490ll << "Nov 25, 2025";
        QTest::newRow("epoch") << 0ll << "Jan 1, 1904";
        // Built through DateValue, so the row needs no hard-coded seconds. The time 23:59:59
        // checks that the last second of a day still prints that day.
        QTest::newRow("leap day") << qint64(DateValue{2024, 2, 29, 23, 59, 59}.TotalSeconds()) << "Feb 29, 2024";
        QTest::newRow("new year's eve") << qint64(DateValue{2025, 12, 31, 0, 0, 0}.TotalSeconds()) << "Dec 31, 2025";
    }
    void abbreviatedDate()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(AbbreviatedDate(DateValue::FromTotalSeconds(seconds)), text);
        // BuildDateLine must be the abbreviated date behind a fixed prefix.
        QCOMPARE(BuildDateLine(DateValue::FromTotalSeconds(seconds)), "Build date - " + text);
    }

    void aboutLines()
    {
        // The window is never shown here. Size, title, flags and layout are read from the unshown
        // window, and the feed check is still expected to finish.
        QScopedPointer<AboutWindow> w(new AboutWindow(nullptr, m_feed.base()));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w->size(), QSize(600, 290));
        QCOMPARE(w->windowTitle(), QStringLiteral("About Morlith"));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));

        QCOMPARE(fullText(w->infoLabel(0)), QStringLiteral("Generator Veltrane"));
        // Info label 1 is checked against VersionLine(AppVersion()) and against fixed text, which
        // ties AppVersion to 3.0.1 at stage 3.
        QCOMPARE(fullText(w->infoLabel(1)), *VersionLine(AppVersion()));
        QCOMPARE(fullText(w->infoLabel(1)), QStringLiteral("Version - 3.0.1 FINAL release"));
        QCOMPARE(fullText(w->infoLabel(2)), "Copyright - " + QString::fromStdString(AppVersion().Copyright));
        QCOMPARE(fullText(w->infoLabel(3)), BuildDateLine(BuildDate()));
        QCOMPARE(w->infoLabel(4)->text(), SiteHostName());

        // Lines sit by index, 32 points apart, whatever order they were made in.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(w->infoLabel(i)->Index(), i);
            // Label i has its top-left at (300, 44 + 32 i), so label 4 sits at y = 172.
            QCOMPARE(w->infoLabel(i)->geometry().topLeft(), QPoint(300, 44 + 32 * i));
            QCOMPARE(w->infoLabel(i)->height(), 20);
        }
        QCOMPARE(w->infoLabel(0)->width(), 251);
        // Only the web site line is a link.
        for (int i = 0; i < 5; ++i) {
            const QColor colour = w->infoLabel(i)->palette().color(QPalette::WindowText);
            // Only index 4 may carry the link colour and the underline.
            QCOMPARE(colour == QColor(4, 51, 255), i == 4);
            QCOMPARE(w->infoLabel(i)->font().underline(), i == 4);
        }
        QCOMPARE(w->updateLabel()->geometry(), QRect(41, 250, 447, 20));
        QVERIFY(w->updateLabel()->alignment() & Qt::AlignHCenter);
        QCOMPARE(w->findChild<QPushButton *>("PushButton1")->geometry(), QRect(500, 250, 80, 20));
        QVERIFY(w->findChild<QPushButton *>("PushButton1")->isDefault());
        QCOMPARE(w->findChild<PictureCanvas *>("Canvas1")->geometry(), QRect(46, 44, 205, 194));
        QVERIFY(QFile::exists(w->findChild<PictureCanvas *>("Canvas1")->picture()));

        // The feed reply from init() arrives asynchronously. Up to 5 s is allowed before the
        // status must read current.
        QTRY_COMPARE_WITH_TIMEOUT(w->updateLabel()->text(), UpdateText::Current, 5000);
    }

    void aboutLinks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("opens");
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i << (i == 4);
    }
    void aboutLinks()
    {
        QFETCH(int, index);
        QFETCH(bool, opens);
        QScopedPointer<AboutWindow> w(new AboutWindow(nullptr, m_feed.base()));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QTest::mouseClick(w->infoLabel(index), Qt::LeftButton);
        // m_catcher.opened was cleared in init(), so it holds only what this click opened.
        QCOMPARE(m_catcher.opened, opens ? QList<QUrl>{UpdatePageUrl()} : QList<QUrl>{});
    }

    void aboutUpdateLink()
    {
        // A version above 3.0.1 in the reply is expected to make the status line offer an update.
        m_feed.answer(200, "Quenvar*Generator Veltrane*3.1.0\n");
        QScopedPointer<AboutWindow> w(new AboutWindow(nullptr, m_feed.base()));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QTRY_COMPARE_WITH_TIMEOUT(w->updateLabel()->text(), UpdateAvailableMessage(), 5000);
        QTest::mouseClick(w->updateLabel(), Qt::LeftButton);
        QCOMPARE(m_catcher.opened, QList<QUrl>{UpdatePageUrl()});
    }

    // One About window at a time; OK ends it, and the next one checks again.
    void aboutSingleInstance()
    {
        const int before = m_feed.requests();
        QPointer<AboutWindow> first = AboutWindow::instance(nullptr, m_feed.base());
        QVERIFY(first);
        QCOMPARE(AboutWindow::current(), first.data());
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first.data()));
        QTRY_COMPARE_WITH_TIMEOUT(first->updateLabel()->text(), UpdateText::Current, 5000);
        // Creating the window sends exactly one feed request.
        QCOMPARE(m_feed.requests(), before + 1);

        // A second instance() call must return the same window. The 100 ms wait gives any extra
        // request time to arrive, and the count must not grow.
        QCOMPARE(AboutWindow::instance(nullptr, m_feed.base()), first.data());
        QTest::qWait(100);
        QCOMPARE(m_feed.requests(), before + 1);

        QTest::keyClick(first.data(), Qt::Key_Escape);
        QVERIFY(first->isVisible());

        QTest::mouseClick(first->findChild<QPushButton *>("PushButton1"), Qt::LeftButton);
        // current() must already be cleared once OK is clicked, before the window object itself is
        // gone.
        QCOMPARE(AboutWindow::current(), nullptr);
        QTRY_VERIFY(first.isNull());

        // This reply has no trailing newline and another name field. Version 4.0.0 must still read
        // as an update, and the new window must send a fresh request.
        m_feed.answer(200, "Quenvar*x*4.0.0");
        QPointer<AboutWindow> second = AboutWindow::instance(nullptr, m_feed.base());
        second->show();
        QTRY_COMPARE_WITH_TIMEOUT(second->updateLabel()->text(), UpdateAvailableMessage(), 5000);
        QCOMPARE(m_feed.requests(), before + 2);
        QTest::keyClick(second.data(), Qt::Key_Return);
        QTRY_VERIFY(second.isNull());
        QCOMPARE(AboutWindow::current(), nullptr);
    }

    // A feed that accepts and never answers: the window opens at once with its
    // lines, the user interface keeps running, and the status line gives up
    // when the deadline passes.
    void aboutWithSilentFeed()
    {
        m_feed.silent();
        const int connectionsBefore = m_feed.connections();
        int ticks = 0;
        QTimer ticker;
        // Counts 50 ms ticks. 40 ticks need at least 2 s of a running event loop, which shows the
        // check does not block the interface.
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(50);

        QElapsedTimer clock;
        clock.start();
        QPointer<AboutWindow> w = AboutWindow::instance(nullptr, m_feed.base());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QVERIFY(w->isVisible());
        // Right after showing, the status is empty and in its checking state, while the other
        // lines are already filled.
        QCOMPARE(w->updateLabel()->text(), QString());
        QVERIFY(w->updateLabel()->isChecking());
        QCOMPARE(fullText(w->infoLabel(1)), QStringLiteral("Version - 3.0.1 FINAL release"));
        QCOMPARE(fullText(w->infoLabel(3)), BuildDateLine(BuildDate()));
        // Waits until the silent server has actually accepted the connection.
        QTRY_COMPARE(m_feed.connections(), connectionsBefore + 1);

        QTRY_COMPARE_WITH_TIMEOUT(w->updateLabel()->text(), UpdateText::Unable, 10000);
        const qint64 elapsed = clock.elapsed();
        // The give-up may arrive up to 500 ms before UpdateCheck::DeadlineMs, measured from just
        // before the window was created.
        QVERIFY2(elapsed >= UpdateCheck::DeadlineMs - 500, qPrintable(QString::number(elapsed)));
        // The event loop ran all along: the ticker fired throughout the wait.
        QVERIFY2(ticks >= 40, qPrintable(QString::number(ticks)));

        // No link while the check has failed.
        QTest::mouseClick(w->updateLabel(), Qt::LeftButton);
        QVERIFY(m_catcher.opened.isEmpty());
        QTest::mouseClick(w->findChild<QPushButton *>("PushButton1"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
    }

    void aboutClosedWhileChecking()
    {
        m_feed.silent();
        QPointer<AboutWindow> w = AboutWindow::instance(nullptr, m_feed.base());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QVERIFY(w->updateLabel()->isChecking());
        // Closing while the request is still pending must still delete the window and clear
        // current().
        QTest::mouseClick(w->findChild<QPushButton *>("PushButton1"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(AboutWindow::current(), nullptr);
        // Lets any events left from the pending check run after the window is gone, while still
        // inside this test.
        QTest::qWait(200);
    }

private:
    FeedServer m_feed;
    UrlCatcher m_catcher;
};

QTEST_MAIN(TestReportWindows)
#include "test_report_windows.moc"
