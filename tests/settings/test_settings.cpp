/*
 * Tests the settings window of MainWindow. It is made hidden after start-up's first frame, or at
 * once if something needs it sooner. Its controls write straight into App() and the simulation,
 * and OK draws a run-up target from the shared ScriptedRandom and ends the instance. Each new
 * instance runs one update check against the test's FeedServer. init builds a new feed, draw log,
 * scripted random and window for every test, and startAgain lets a test build its own window
 * instead.
 */
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWindow>

#include <functional>

#include "Corvale.h"
#include "FeedServer.h"
#include "MainWindow.h"
#include "ScriptedRandom.h"
#include "SettingsControls.h"
#include "SettingsWindow.h"
#include "UpdateLabel.h"
#include "Canvas.h"

namespace {

// In the lamps, the selected dial type is red and the other two are green (see dialType).
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// Reads the three lamp fills in index order, matching dial segments 0 to 2.
QList<QColor> lamps(SettingsWindow *s)
{
    return {s->OvalIndicator(0)->fillColor(), s->OvalIndicator(1)->fillColor(), s->OvalIndicator(2)->fillColor()};
}

void click(QAbstractButton *b)
{
    // Clicks 8 px from the left edge at half height, not at the button's centre.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void pressSegment(SegmentedButton *seg, int index)
{
    // Segments are taken as 74 px wide: segment i is hit at x = 74 * i + 37, so segment 2 is hit
    // at 185. A null child at that point fails the test.
    QWidget *segment = seg->childAt(74 * index + 37, seg->height() / 2);
    QVERIFY(segment);
    QTest::mouseClick(segment, Qt::LeftButton);
}

// Records a condition at the moment a window's first exposing Expose arrives.
class FirstExposeProbe : public QObject {
public:
    explicit FirstExposeProbe(std::function<bool()> condition) : m_condition(std::move(condition)) {}
    bool exposed = false;
    bool stateAtExpose = false;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The isExposed check skips Expose events that report the window hidden. The cast holds
        // because the filter is installed only on a QWindow.
        if (!exposed && e->type() == QEvent::Expose && static_cast<QWindow *>(o)->isExposed()) {
            exposed = true;
            stateAtExpose = m_condition();
        }
        // Returns false, so the window still gets every event.
        return false;
    }

private:
    std::function<bool()> m_condition;
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<FeedServer> m_server;
    DrawLog m_log;
    std::unique_ptr<ScriptedRandom> m_shared;
    // Owned by the test, deleted in cleanup or startAgain.
    MainWindow *m_window = nullptr;

    SettingsWindow *settings() { return m_window->existingSettingsWindow(); }
    Simulation &sim() { return m_window->simulation(); }
    MainWindow *newWindow()
    {
        // The window gets the process App(), a system random factory, the scripted shared random
        // and the test feed's base URL.
        return new MainWindow(*App(), SystemRandomFactory(), *m_shared, m_server->base());
    }
    // Drops the window init() made, and the feed it asked, for a test that
    // builds its own window. The shared settings are left as an earlier
    // window may leave them, so that start-up has to put them right.
    bool startAgain()
    {
        // Drops init's window before its replacement feed is made.
        delete m_window;
        m_window = nullptr;
        m_server = std::make_unique<FeedServer>();
        if (!m_server->start())
            return false;
        // A reply the tests expect to read as the current version.
        m_server->answer(200, "Quenvar*Veltrane*3.0.1*");
        // These values are wrong for start-up on purpose. After start-up the test expects BusHZ
        // 50, dialTYPE 1 and SyncWindow false, so 60, 3 and true must all be overwritten.
        App()->BusHZ = 60;
        App()->dialTYPE = 3;
        App()->SyncWindow = true;
        return true;
    }

private slots:
    void init()
    {
        // A new feed for every test, so that each counts only its own requests.
        m_server = std::make_unique<FeedServer>();
        QVERIFY(m_server->start());
        m_server->answer(200, "Quenvar*Veltrane*3.0.1*");
        m_log = DrawLog{};
        m_shared = std::make_unique<ScriptedRandom>(m_log, 0);
        App()->BusHZ = 0;
        App()->dialTYPE = 1;
        App()->SyncWindow = false;
        m_window = newWindow();
        m_window->show();
        // The settings window of start-up follows the window's first frame.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The settings window is made after exposure through posted events, hence the retrying
        // check.
        QTRY_VERIFY(settings());
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void madeHiddenAtStartUpWithTheRunDefaults()
    {
        SettingsWindow *s = settings();
        QVERIFY(!s->isVisible());
        QVERIFY(s->FreqButton(4)->isChecked());
        QVERIFY(s->VoltButton(4)->isChecked());
        QVERIFY(s->RadioHZbutton(0)->isChecked());
        QCOMPARE(s->SegmentedButtonDial()->SelectedSegmentIndex(), 0);
        // Segment 0 is selected, so lamp 0 is red.
        QCOMPARE(lamps(s), (QList<QColor>{kRed, kGreen, kGreen}));
        QVERIFY(!s->CheckBoxSyncWin()->isChecked());
        // Level button 4 is checked and the instability is 3, since a level is the button number
        // minus one.
        QCOMPARE(sim().FregInstab, std::int64_t{3});
        QCOMPARE(sim().VoltInstab, std::int64_t{3});
        // init set BusHZ to 0, so 50 here is written by start-up.
        QCOMPARE(App()->BusHZ, std::int64_t{50});
        QVERIFY(!App()->SyncWindow);
        QTRY_COMPARE(s->UpdateLabel()->text(), QStringLiteral("You are running the current version of this software"));
    }

    // However start-up ends, it ends as the open sequence defines it: the
    // settings window made once, hidden, its update check under way, and the
    // opening's values in force.
    void startUpEndsWithTheHiddenSettingsWindow_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("before");  // what happens before the event loop runs
        QTest::newRow("after the first frame") << true << "nothing";
        QTest::newRow("never shown") << false << "nothing";
        QTest::newRow("asked for before the first frame") << true << "settingsWindow";
        QTest::newRow("tick before the first frame") << true << "tick";
        QTest::newRow("Settings button before the first frame") << true << "button";
    }
    void startUpEndsWithTheHiddenSettingsWindow()
    {
        QFETCH(bool, show);
        QFETCH(QString, before);
        QVERIFY(startAgain());
        m_window = newWindow();
        FirstExposeProbe probe([this] { return settings() != nullptr; });
        if (show) {
            // Without a platform window, windowHandle() can be null and the filter could not be
            // installed.
            m_window->winId();  // the platform window, so that the probe sees its first Expose
            m_window->windowHandle()->installEventFilter(&probe);
            m_window->show();
        }
        // The window's own first frame comes first ...
        QVERIFY(!settings());
        QVERIFY(App()->SyncWindow);
        // ... unless something needs the settings window, which is then made at once.
        if (before == QLatin1String("settingsWindow")) {
            QVERIFY(m_window->settingsWindow());
        } else if (before == QLatin1String("tick")) {
            // A tick before the first frame makes the settings window at once and applies its
            // opening, which drops SyncWindow from true to false.
            m_window->UpdateTimer_Action();
            QVERIFY(settings());
            QVERIFY(!App()->SyncWindow);
        } else if (before == QLatin1String("button")) {
            click(m_window->control<QPushButton>(QStringLiteral("SettingButton")));
            QVERIFY(settings() && settings()->isVisible());
        }
        QPointer<SettingsWindow> early = settings();

        if (show) {
            QVERIFY(QTest::qWaitForWindowExposed(m_window));
            QCOMPARE(probe.exposed, true);
            // Exposure alone does not create the window: it exists at the first Expose only if
            // something asked for it earlier.
            QCOMPARE(probe.stateAtExpose, bool(early));
        }
        // Start-up goes on as soon as the frame is done (or, never shown, from
        // the loop's first turn), without waiting for anything else.
        QCoreApplication::sendPostedEvents(m_window);
        QVERIFY(settings());
        QCoreApplication::processEvents();
        if (early)
            QCOMPARE(settings(), early.data());
        // However start-up was reached, only one SettingsWindow child exists.
        QCOMPARE(m_window->findChildren<SettingsWindow *>().size(), 1);
        SettingsWindow *s = settings();
        // Only the Settings button row leaves the window visible.
        QCOMPARE(s->isVisible(), before == QLatin1String("button"));
        QTRY_COMPARE(m_server->requests(), 1);
        QTRY_COMPARE(s->UpdateLabel()->text(), UpdateText::Current);

        QCOMPARE(sim().FregInstab, std::int64_t{3});
        QCOMPARE(sim().VoltInstab, std::int64_t{3});
        QCOMPARE(App()->BusHZ, std::int64_t{50});
        QCOMPARE(App()->dialTYPE, std::int64_t{1});
        QVERIFY(!App()->SyncWindow);
        // Gauge 3's picture and backdrop follow the corrected BusHZ of 50.
        QCOMPARE(sim().panel().Gauge[3], (MeterPicture{HzMeter50, 0.0}));
        QCOMPARE(m_window->control<BackdropCanvas>(QStringLiteral("Gauge"), 3)->backdrop(),
                 m_window->Render(HzMeter50, 0.0));
        QCOMPARE(m_window->control<QStackedWidget>(QStringLiteral("PagePanelScope"))->currentIndex(), 0);
    }

    // The settings window's opening only writes back what the engine set at
    // start-up, so the main window looks the same before and after it is made.
    void makingTheSettingsWindowLeavesTheMainWindowAsItWas()
    {
        QVERIFY(startAgain());
        m_window = newWindow();
        QVERIFY(!settings());
        // The window is never shown, so grab renders it off-screen; the two images must match
        // pixel for pixel.
        const QImage first = m_window->grab().toImage();
        QVERIFY(m_window->settingsWindow());
        QCOMPARE(m_window->grab().toImage(), first);
    }

    void designOfTheWindow()
    {
        SettingsWindow *s = settings();
        QCOMPARE(s->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(s->size(), QSize(579, 489));
        // Equal minimum and maximum sizes fix the window at 579 by 489.
        QCOMPARE(s->minimumSize(), s->maximumSize());
        QVERIFY(!(s->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(s->PushButton1()->isDefault());
        QCOMPARE(s->SegmentedButtonDial()->segmentCount(), 3);
        // Previews left to right: pointer, 36 LEDs, 24 LEDs; lamps under them.
        const int left3 = s->control("Canvas3")->mapTo(s, QPoint()).x();
        const int left1 = s->control("Canvas1")->mapTo(s, QPoint()).x();
        const int left2 = s->control("Canvas2")->mapTo(s, QPoint()).x();
        QCOMPARE(left3, 115);
        QCOMPARE(left1, 226);
        QCOMPARE(left2, 338);
        QCOMPARE(s->VoltButton(4)->mapTo(s, QPoint()), QPoint(40, 397));
        QCOMPARE(s->VoltButton(4)->width(), 126);
        QCOMPARE(s->FreqButton(4)->width(), 128);
        QCOMPARE(s->RadioHZbutton(1)->mapTo(s, QPoint()), QPoint(394, 333));
        QCOMPARE(s->UpdateLabel()->geometry(), QRect(20, 449, 447, 20));
    }

    void instabilityLevels_data()
    {
        QTest::addColumn<bool>("voltage");
        QTest::addColumn<int>("button");
        for (int n = 1; n <= 4; ++n) {
            QTest::addRow("voltage %d", n) << true << n;
            QTest::addRow("frequency %d", n) << false << n;
        }
    }
    void instabilityLevels()
    {
        QFETCH(bool, voltage);
        QFETCH(int, button);
        SettingsWindow *s = settings();
        s->show();
        // Start from another level so that every button is a change.
        (voltage ? s->VoltButton(button == 1 ? 2 : 1) : s->FreqButton(button == 1 ? 2 : 1))->setChecked(true);
        click(voltage ? s->VoltButton(button) : s->FreqButton(button));
        // Button n sets the instability to n - 1; voltage button 2, for example, gives 1.
        QCOMPARE(voltage ? sim().VoltInstab : sim().FregInstab, std::int64_t{button - 1});
        // The other group is untouched.
        QCOMPARE(voltage ? sim().FregInstab : sim().VoltInstab, std::int64_t{3});
    }

    void systemFrequency()
    {
        SettingsWindow *s = settings();
        s->show();
        auto *gauge3 = m_window->control<BackdropCanvas>(QStringLiteral("Gauge"), 3);
        // The 60 Hz radio sets BusHZ 60 and redraws gauge 3; the backdrop is kept so the switch
        // back can be shown to change it.
        click(s->RadioHZbutton(1));
        QCOMPARE(App()->BusHZ, std::int64_t{60});
        QCOMPARE(sim().panel().Gauge[3], (MeterPicture{HzMeter60, 0.0}));
        const QImage at60 = gauge3->backdrop();
        QVERIFY(!at60.isNull());
        QVERIFY(s->VoltButton(4)->isChecked() && s->FreqButton(4)->isChecked());  // other groups untouched

        click(s->RadioHZbutton(0));
        QCOMPARE(App()->BusHZ, std::int64_t{50});
        QCOMPARE(sim().panel().Gauge[3], (MeterPicture{HzMeter50, 0.0}));
        QVERIFY(gauge3->backdrop() != at60);
    }

    void dialType_data()
    {
        QTest::addColumn<int>("segment");
        QTest::newRow("pointer") << 0;
        QTest::newRow("36 LEDs") << 1;
        QTest::newRow("24 LEDs") << 2;
    }
    void dialType()
    {
        QFETCH(int, segment);
        SettingsWindow *s = settings();
        s->show();
        pressSegment(s->SegmentedButtonDial(), segment);
        // Segment s sets dialTYPE to s + 1, shows page s and turns lamp s red.
        QCOMPARE(App()->dialTYPE, std::int64_t{segment + 1});
        QCOMPARE(m_window->control<QStackedWidget>(QStringLiteral("PagePanelScope"))->currentIndex(), segment);
        QList<QColor> expected{kGreen, kGreen, kGreen};
        expected[segment] = kRed;
        QCOMPARE(lamps(s), expected);
    }

    void syncWindowBox()
    {
        SettingsWindow *s = settings();
        s->show();
        click(s->CheckBoxSyncWin());
        QVERIFY(App()->SyncWindow);
        click(s->CheckBoxSyncWin());
        QVERIFY(!App()->SyncWindow);
    }

    void okDrawsRunUpTarget_data()
    {
        QTest::addColumn<int>("busHzButton");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        // The 50 Hz draw asks for 2950 to 2990 and the 60 Hz draw for 3575 to 3590. The answers
        // sit on those ends, so both bounds are accepted.
        QTest::newRow("50 Hz low end") << 0 << 2950 << 2950 << 2990;
        QTest::newRow("50 Hz high end") << 0 << 2990 << 2950 << 2990;
        QTest::newRow("60 Hz low end") << 1 << 3575 << 3575 << 3590;
        QTest::newRow("60 Hz high end") << 1 << 3590 << 3575 << 3590;
    }
    void okDrawsRunUpTarget()
    {
        QFETCH(int, busHzButton);
        QFETCH(int, answer);
        QFETCH(int, lo);
        QFETCH(int, hi);
        QPointer<SettingsWindow> s = settings();
        m_window->SettingButton_Action();
        click(s->RadioHZbutton(busHzButton));
        // Queues the value the next draw returns; m_log records the lo and hi each draw asked for.
        m_shared->push(answer);
        click(s->PushButton1());
        QCOMPARE(sim().RunUpTarget, std::int64_t{answer});
        QCOMPARE(m_log.draws.back().lo, std::int64_t{lo});
        QCOMPARE(m_log.draws.back().hi, std::int64_t{hi});
        // OK destroys the instance, which turns the QPointer null.
        QTRY_VERIFY(!s);  // OK ends the instance
    }

    void returnPressesOkEscapeDoesNot()
    {
        QPointer<SettingsWindow> s = settings();
        m_window->SettingButton_Action();
        // Escape leaves the window open. Return triggers the default PushButton1, which adds
        // exactly one draw.
        QTest::keyClick(s, Qt::Key_Escape);
        QVERIFY(s && s->isVisible());
        const std::size_t draws = m_log.draws.size();
        QTest::keyClick(s, Qt::Key_Return);
        QCOMPARE(m_log.draws.size(), draws + 1);
        QTRY_VERIFY(!s);
    }

    void reopeningShowsTheSettingsInForce()
    {
        QPointer<SettingsWindow> first = settings();
        m_window->SettingButton_Action();
        click(first->VoltButton(2));
        click(first->FreqButton(1));
        click(first->RadioHZbutton(1));
        pressSegment(first->SegmentedButtonDial(), 2);
        // SyncWindow is on when OK is pressed, yet the reopened window shows it off, so the
        // opening clears it again.
        click(first->CheckBoxSyncWin());
        QVERIFY(App()->SyncWindow);
        click(first->PushButton1());
        QTRY_VERIFY(!first);

        auto *page = m_window->control<QStackedWidget>(QStringLiteral("PagePanelScope"));
        // The page is reset to 0 while dialTYPE stays 3, so a page of 0 after reopening shows the
        // opening did not move it.
        sim().panel().PagePanelScope = 0;  // the opening must leave the page alone
        m_window->apply();
        m_window->SettingButton_Action();
        SettingsWindow *s = settings();
        QVERIFY(s);
        QVERIFY(s->VoltButton(2)->isChecked());
        QVERIFY(s->FreqButton(1)->isChecked());
        QVERIFY(s->RadioHZbutton(1)->isChecked());
        QCOMPARE(s->SegmentedButtonDial()->SelectedSegmentIndex(), 2);
        QCOMPARE(lamps(s), (QList<QColor>{kGreen, kGreen, kRed}));
        QVERIFY(!s->CheckBoxSyncWin()->isChecked());
        QVERIFY(!App()->SyncWindow);
        QCOMPARE(sim().VoltInstab, std::int64_t{1});
        QCOMPARE(sim().FregInstab, std::int64_t{0});
        QCOMPARE(App()->BusHZ, std::int64_t{60});
        QCOMPARE(App()->dialTYPE, std::int64_t{3});
        QCOMPARE(page->currentIndex(), 0);
    }

    void singleInstanceUntilOk()
    {
        // One request so far, from the check of the instance made at start-up.
        QTRY_COMPARE(m_server->requests(), 1);  // the check of the instance made at start-up
        const int before = 1;
        SettingsWindow *s = settings();
        m_window->SettingButton_Action();
        m_window->SettingButton_Action();
        QCOMPARE(settings(), s);
        // Gives a stray request time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(m_server->requests(), before);  // showing the instance asks nothing

        QPointer<SettingsWindow> gone = s;
        click(s->PushButton1());
        QTRY_VERIFY(!gone);
        m_window->SettingButton_Action();
        QVERIFY(settings());  // a new instance (the old one is gone)
        // The new instance made its own check, the second request.
        QTRY_COMPARE(m_server->requests(), before + 1);  // a new instance checks again
    }
};

int main(int argc, char *argv[])
{
    // The tests run inside a Corvale application object instead of the one QTEST_MAIN would
    // create.
    Corvale app(argc, argv);
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_settings.moc"
