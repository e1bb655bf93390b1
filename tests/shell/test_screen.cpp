#include <QtTest>

#include <QPushButton>
#include <QTimer>

#include "Corvale.h"
#include "MainWindow.h"
#include "ScreenProbe.h"
#include "SettingsControls.h"
#include "SettingsWindow.h"

// Fails the test, naming `state`, where the screen differs from a fresh render.
#define SCREEN_MATCHES(state)                                                                                     \
    do {                                                                                                           \
        const screen::Difference d = screen::againstFreshRender(m_window);                                        \
        QVERIFY2(d.pixels == 0, qPrintable(QStringLiteral(state ": ") + d.describe()));                          \
    } while (false)

// The main window on screen against a fresh render of it, device pixel for device
// pixel, through one attempt and into the next. CTest runs this at pixel ratio 1
// and again at fractional ratios and at 2 (QT_SCALE_FACTOR).
class TestScreen : public QObject {
    Q_OBJECT
private:
    MainWindow *m_window = nullptr;

    Simulation &sim() { return m_window->simulation(); }

    // Ticks are driven by hand, as many as asked.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_window->control<QTimer>(QStringLiteral("UpdateTimer"))->stop();
            m_window->control<QTimer>(QStringLiteral("DelayTimer"))->stop();
            m_window->UpdateTimer_Action();
        }
    }

    void click(const char *button)
    {
        QTest::mouseClick(m_window->control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    }

    // Picks a synchroscope style as the trainee does: Settings, a segment, OK.
    void chooseScope(int segment)
    {
        SettingsWindow *s = m_window->settingsWindow();
        m_window->SettingButton_Action();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        SegmentedButton *seg = s->SegmentedButtonDial();
        QWidget *button = seg->childAt(74 * segment + 37, seg->height() / 2);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(s->PushButton1(), Qt::LeftButton);
        QTRY_VERIFY(!s->isVisible());
    }

private slots:
    void init()
    {
        // The update checks go to a closed port on this machine.
        m_window = new MainWindow(*App(), SystemRandomFactory(), App()->SystemRandom(), QUrl("http://127.0.0.1:9"));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        tick(0);
        QVERIFY(!screen::shown(m_window).isNull());
    }
    void cleanup()
    {
        delete MainWindow::existing();
    }

    void throughAnAttempt()
    {
        SCREEN_MATCHES("idle");
        tick(3);
        SCREEN_MATCHES("idle, ticking");

        click("TurbineRunUpButton");
        tick(12);
        SCREEN_MATCHES("run-up");
        for (int i = 0; i < 400 && sim().TurbMode != "FSNL"; ++i)
            tick();
        tick(2);
        QCOMPARE(sim().TurbMode, std::string("FSNL"));
        SCREEN_MATCHES("full speed");

        click("SyncOnButton");
        tick(4);
        SCREEN_MATCHES("synchroscope on");
        for (int segment : {1, 2, 0}) {
            chooseScope(segment);
            SCREEN_MATCHES("scope style chosen");
            tick(2);
            SCREEN_MATCHES("scope style, ticking");
        }

        click("CBCloseButtonNew");
        tick();
        SCREEN_MATCHES("breaker closed");
        m_window->DelayTimer_Action();
        QVERIFY(m_window->reportOpen());
        m_window->report()->accept();
        SCREEN_MATCHES("next attempt");
        click("TurbineRunUpButton");
        tick(3);
        SCREEN_MATCHES("next run-up");
    }

    // Whatever renders the window between two ticks leaves what the screen shows
    // to the widgets' own repaints.
    void renderedBetweenTicks()
    {
        click("TurbineRunUpButton");
        tick(4);
        m_window->grab();
        tick();
        SCREEN_MATCHES("tick after a render");

        // A render right after the report of an attempt is closed, before the
        // next attempt's first paint.
        sim().SP = 5000.0;
        sim().PV = 5000.0;  // the next tick trips the turbine
        tick();
        QVERIFY(m_window->reportOpen());
        m_window->report()->accept();
        m_window->grab();
        tick(2);
        SCREEN_MATCHES("after a trip report and a render");
    }
};

int main(int argc, char *argv[])
{
    Corvale app(argc, argv);
    TestScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_screen.moc"
