/*
 * Tests the main window built from the MainWindowDesign table, and how it behaves while driving
 * the simulation. init gives each test a fresh, shown window, and cleanup deletes it, so no state
 * carries from one slot to the next. The layout tests walk the table and compare each control's
 * class, parent, window-relative geometry, visibility and text with its row. The behaviour tests
 * mostly stop UpdateTimer and call the tick and delay handlers by hand, so run-up, breaker close
 * and report happen in a fixed order rather than at timer speed. After a report is accepted, the
 * window must be back on turning gear with its timer running.
 */
#include <QtTest>

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <set>

#include "Corvale.h"
#include "MainWindow.h"
#include "MainMenuBar.h"
#include "MainWindowDesign.h"
#include "ResultWindow.h"
#include "Canvas.h"
#include "LampRect.h"

namespace {

// Whether the open sequence has already replaced the design text of a label:
// those the simulation writes.
bool rewritten(const QString &label)
{
    // Labels listed in kPanelLabels get their text from the simulation when the window opens, so
    // their design text can no longer be compared.
    return std::any_of(std::begin(kPanelLabels), std::end(kPanelLabels),
                       [&label](const PanelLabel &l) { return label == QLatin1String(l.name); });
}

QColor lampColour(MainWindow &w, int n)
{
    // Lamps are named Rectangle followed by a number; for example, n = 9 looks up Rectangle9.
    return w.control<LampRect>(QStringLiteral("Rectangle%1").arg(n))->fillColor();
}

bool enabled(MainWindow &w, const char *name)
{
    // Looks the button up by object name and reports whether it can be clicked.
    return w.control<QPushButton>(QLatin1String(name))->isEnabled();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private:
    // Set by init; cleanup deletes the window through existing(), not through this pointer.
    MainWindow *m_window = nullptr;

private slots:
    void init()
    {
        // The update checks go to a closed port on this machine.
        m_window = new MainWindow(*App(), SystemRandomFactory(), App()->SystemRandom(), QUrl("http://127.0.0.1:9"));
        // Shown so that geometry mapping and the exposure wait in the repaint test work on a real
        // window; instance() must then return this window.
        m_window->show();
        QCOMPARE(MainWindow::instance(), m_window);
    }
    void cleanup()
    {
        // Deleting the window between slots means init's instance() check sees a new window each
        // time.
        delete MainWindow::existing();
    }

    void singleInstance()
    {
        QCOMPARE(MainWindow::instance(), m_window);
        QCOMPARE(MainWindow::existing(), m_window);
    }

    void windowSettings()
    {
        MainWindow &w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Generator Veltrane"));
        QCOMPARE(w.content()->size(), QSize(1276, 804));
        QCOMPARE(w.minimumSize(), w.maximumSize());  // not resizable
        const Qt::WindowFlags f = w.windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(f & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.menuBar());
        // The menu bar carries exactly two menus, File and Help.
        QCOMPARE(w.menuBar()->actions().size(), 2);

        // The four menu entries, reached through the window.
        MainMenuBar *bar = MainMenuBar::instance();
        // The window uses the shared MainMenuBar as its own menu bar, and its four accessors
        // return that bar's objects.
        QCOMPARE(w.menuBar(), bar);
        QCOMPARE(w.FileMenu(), bar->FileMenu());
        QCOMPARE(w.FileQuit(), bar->FileQuit());
        QCOMPARE(w.Help(), bar->Help());
        QCOMPARE(w.HelpAboutVeltrane(), bar->HelpAboutVeltrane());
        QCOMPARE(w.FileMenu()->title(), QStringLiteral("&File"));
        QCOMPARE(w.FileQuit()->text(), QStringLiteral("&Quit"));
        QCOMPARE(w.Help()->title(), QStringLiteral("Help"));
        QCOMPARE(w.HelpAboutVeltrane()->text(), QStringLiteral("About Veltrane"));
    }

    void designTableShape()
    {
        const auto &table = MainWindowDesign();
        // 76 rows in all; the per-class counts below add up to the same total: 2+9+29+7+13+5+5+5+1
        // = 76.
        QCOMPARE(int(table.size()), 76);
        std::map<ControlClass, int> perClass;
        std::set<QString> keys;
        for (const ControlDesign &d : table) {
            ++perClass[d.cls];
            // Keys must be unique; on a duplicate, the failing key is printed.
            QVERIFY2(keys.insert(d.key()).second, qPrintable(d.key()));
            // Parents come before their children.
            if (!d.parent.isEmpty())
                QVERIFY2(keys.count(d.parent), qPrintable(d.key()));
        }
        QCOMPARE(perClass[ControlClass::Timer], 2);
        QCOMPARE(perClass[ControlClass::Rectangle], 9);
        QCOMPARE(perClass[ControlClass::Label], 29);
        QCOMPARE(perClass[ControlClass::GroupBox], 7);
        QCOMPARE(perClass[ControlClass::PushButton], 13);
        QCOMPARE(perClass[ControlClass::Canvas], 5);
        QCOMPARE(perClass[ControlClass::Gauge], 5);
        QCOMPARE(perClass[ControlClass::Digit], 5);
        QCOMPARE(perClass[ControlClass::PagePanel], 1);
        // There are five gauge rows, but none of them has index 4.
        QVERIFY(!keys.count(QStringLiteral("Gauge(4)")));
    }

    void everyControlMatchesItsDesign()
    {
        MainWindow &w = *m_window;
        for (const ControlDesign &d : MainWindowDesign()) {
            const QByteArray what = d.key().toUtf8();
            // Controls are found by name and index, so indexed rows such as the digits resolve to
            // separate objects.
            QObject *o = w.control(d.name, d.index);
            QVERIFY2(o, what.constData());
            QCOMPARE(o->objectName(), d.objectName());

            if (d.cls == ControlClass::Timer) {
                QVERIFY2(qobject_cast<QTimer *>(o), what.constData());
                // Timers are not widgets; they only need to be of the right type.
                continue;
            }
            auto *widget = qobject_cast<QWidget *>(o);
            QVERIFY2(widget, what.constData());

            // Class.
            bool classOk = false;
            switch (d.cls) {
            case ControlClass::Rectangle: classOk = qobject_cast<LampRect *>(o); break;
            case ControlClass::Label: classOk = qobject_cast<QLabel *>(o); break;
            case ControlClass::GroupBox: classOk = qobject_cast<QGroupBox *>(o); break;
            case ControlClass::PushButton: classOk = qobject_cast<QPushButton *>(o); break;
            // A Canvas row may be either kind of canvas, while gauges must be backdrop canvases
            // and digits must be paint canvases.
            case ControlClass::Canvas: classOk = qobject_cast<PaintCanvas *>(o) || qobject_cast<BackdropCanvas *>(o); break;
            case ControlClass::Gauge: classOk = qobject_cast<BackdropCanvas *>(o); break;
            case ControlClass::Digit: classOk = qobject_cast<PaintCanvas *>(o); break;
            case ControlClass::PagePanel: classOk = qobject_cast<QStackedWidget *>(o); break;
            // Listed so the switch covers every enumerator; timer rows already left the loop
            // above.
            case ControlClass::Timer: break;
            }
            QVERIFY2(classOk, what.constData());

            // Parent.
            QWidget *expectedParent = w.content();
            if (!d.parent.isEmpty()) {
                // A page panel is not the direct parent: the child sits on the panel's page
                // d.page.
                expectedParent = qobject_cast<QWidget *>(w.control(d.parent));
                if (auto *stack = qobject_cast<QStackedWidget *>(expectedParent))
                    expectedParent = stack->widget(d.page);
            }
            QVERIFY2(widget->parentWidget() == expectedParent, what.constData());

            // Geometry in window coordinates.
            QCOMPARE(widget->mapTo(w.content(), QPoint(0, 0)), QPoint(d.left, d.top));
            QCOMPARE(widget->size(), QSize(d.width, d.height));
            // Compares the hidden flag rather than isVisible, so a control inside a hidden parent
            // can still match a visible row.
            QCOMPARE(!widget->isHidden(), d.visible);

            if (auto *label = qobject_cast<QLabel *>(o)) {
                if (!rewritten(d.name))
                    QCOMPARE(label->text(), d.text);
                QCOMPARE(label->font().bold(), d.bold);
                // A font size of 0 or less in the row means the pixel size is not checked.
                if (d.fontSize > 0)
                    QCOMPARE(label->font().pixelSize(), d.fontSize);
                // Only the RGB bits are compared; alpha is masked off to match the 24-bit colour
                // stored in the table.
                QCOMPARE(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu, d.textColor);
            } else if (auto *button = qobject_cast<QPushButton *>(o)) {
                QCOMPARE(button->text(), d.text);
                QVERIFY(!button->isDefault());
            } else if (auto *group = qobject_cast<QGroupBox *>(o)) {
                QCOMPARE(group->title(), d.text);
            } else if (auto *stack = qobject_cast<QStackedWidget *>(o)) {
                QCOMPARE(stack->count(), d.pages);
            } else if (auto *rect = qobject_cast<LampRect *>(o)) {
                QCOMPARE(rect->borderWidth(), d.border);
            }
        }
    }

    // A few rows checked against the design independently of the table.
    void designSpotChecks()
    {
        MainWindow &w = *m_window;
        auto *close = w.control<QPushButton>(QStringLiteral("CBCloseButtonNew"));
        // These values are written out by hand rather than read from the table, so a mistake
        // shared by the table and the layout cannot hide.
        QCOMPARE(close->mapTo(w.content(), QPoint(0, 0)), QPoint(1085, 514));
        QCOMPARE(close->size(), QSize(136, 130));
        auto *caption = w.control<QLabel>(QStringLiteral("StepLabel7"));
        QCOMPARE(caption->text(), QStringLiteral("41E CLOSED"));
        QCOMPARE(caption->parentWidget(), w.control<QWidget>(QStringLiteral("Rectangle3")));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w.control<QWidget>(QStringLiteral("Digit"), i)->mapTo(w.content(), QPoint(0, 0)).x(), 807 + 37 * i);
        QVERIFY(!w.control(QStringLiteral("Gauge"), 4));
        auto *title = w.control<QLabel>(QStringLiteral("Label27"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void openSequenceShowsFirstAttempt()
    {
        MainWindow &w = *m_window;
        Simulation &s = w.simulation();
        // Opening state: lamp 1 is red, lamps 2 to 9 are green, and only the run-up button is
        // enabled.
        QCOMPARE(lampColour(w, 1), QColor(255, 0, 0));
        for (int i : {2, 3, 4, 5, 6, 7, 8, 9})
            QCOMPARE(lampColour(w, i), QColor(0, 255, 0));
        QVERIFY(enabled(w, "TurbineRunUpButton"));
        for (const char *b : {"SyncOnButton", "SyncOffButton", "CBCloseButtonNew", "CBOpenButton", "ExcitButtonUP", "ExcitButtonDOWN"})
            QVERIFY2(!enabled(w, b), b);
        // Label24 shows a placeholder until a tick after full speed writes the simulation's value
        // into it.
        QCOMPARE(w.control<QLabel>(QStringLiteral("Label24"))->text(), QStringLiteral("--"));
        QCOMPARE(w.control<QLabel>(QStringLiteral("Label15"))->text(), QString::number(s.TapPos));
        QCOMPARE(w.control<QStackedWidget>(QStringLiteral("PagePanelScope"))->currentIndex(), 0);
        auto *tick = w.control<QTimer>(QStringLiteral("UpdateTimer"));
        QVERIFY(tick->isActive());
        QCOMPARE(tick->interval(), 500);
        QVERIFY(!w.control<QTimer>(QStringLiteral("DelayTimer"))->isActive());
        // Opening the window selects 50 Hz on the shared settings, which start at 0.
        QCOMPARE(App()->BusHZ, std::int64_t{50});
    }

    // START, tick to full speed, close the breaker, read the report, go again.
    void attemptOnScreen()
    {
        MainWindow &w = *m_window;
        Simulation &s = w.simulation();
        w.control<QTimer>(QStringLiteral("UpdateTimer"))->stop();  // ticks are driven by hand here
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("TurbineRunUpButton")), Qt::LeftButton);
        QCOMPARE(s.TurbMode, std::string("RUNUP"));
        QVERIFY(!enabled(w, "TurbineRunUpButton"));

        int ticks = 0;
        // At most 200 ticks, so a run-up that never reaches full speed fails the comparison below
        // instead of looping forever.
        while (s.TurbMode != "FSNL" && ticks++ < 200)
            w.UpdateTimer_Action();
        QCOMPARE(s.TurbMode, std::string("FSNL"));
        QCOMPARE(lampColour(w, 1), QColor(0, 255, 0));
        QCOMPARE(lampColour(w, 2), QColor(255, 0, 0));
        QCOMPARE(lampColour(w, 3), QColor(255, 0, 0));
        QVERIFY(enabled(w, "SyncOnButton"));
        // One more tick is needed before the excitation buttons are enabled and Label24 takes the
        // panel's text.
        w.UpdateTimer_Action();
        QVERIFY(enabled(w, "ExcitButtonUP") && enabled(w, "ExcitButtonDOWN"));
        QCOMPARE(w.control<QLabel>(QStringLiteral("Label24"))->text(), QString::fromStdString(s.panel().Label24));

        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("SyncOnButton")), Qt::LeftButton);
        QVERIFY(s.SyncON);
        QVERIFY(enabled(w, "CBCloseButtonNew"));
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("CBCloseButtonNew")), Qt::LeftButton);
        // Closing the breaker moves the turbine to SYNC and starts the two-second DelayTimer that
        // leads to the report.
        QCOMPARE(s.TurbMode, std::string("SYNC"));
        auto *delay = w.control<QTimer>(QStringLiteral("DelayTimer"));
        QVERIFY(delay->isActive());
        QCOMPARE(delay->interval(), 2000);
        w.UpdateTimer_Action();
        QCOMPARE(lampColour(w, 6), QColor(255, 0, 0));

        QSignalSpy shown(&w, &MainWindow::reportShown);
        // Called directly instead of waiting out the 2000 ms.
        w.DelayTimer_Action();
        QCOMPARE(shown.size(), 1);
        QVERIFY(w.reportOpen());
        QVERIFY(w.report()->isVisible());
        QVERIFY(!delay->isActive());
        QVERIFY(!w.control<QTimer>(QStringLiteral("UpdateTimer"))->isActive());  // suspended
        w.UpdateTimer_Action();
        QCOMPARE(shown.size(), 1);  // reports never stack

        // Accepting the report resets the attempt: turning gear again, the run-up button enabled,
        // and the ticks resumed.
        w.report()->accept();
        QVERIFY(!w.reportOpen());
        QCOMPARE(s.TurbMode, std::string("TURNING"));
        QVERIFY(enabled(w, "TurbineRunUpButton"));
        QVERIFY(w.control<QTimer>(QStringLiteral("UpdateTimer"))->isActive());
    }

    // CLOSE, then an overspeed before the two-second hand-off: the trip report
    // ends the attempt, and nothing of it reaches the next one.
    void tripDuringCloseDelayLeavesNextAttemptAlone()
    {
        MainWindow &w = *m_window;
        Simulation &s = w.simulation();
        auto *tick = w.control<QTimer>(QStringLiteral("UpdateTimer"));
        auto *delay = w.control<QTimer>(QStringLiteral("DelayTimer"));
        tick->stop();
        s.TurbineRunUpButton_Action();
        for (int i = 0; i < 200 && s.TurbMode != "FSNL"; ++i)
            w.UpdateTimer_Action();
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("SyncOnButton")), Qt::LeftButton);
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("CBCloseButtonNew")), Qt::LeftButton);
        QVERIFY(delay->isActive());

        QSignalSpy shown(&w, &MainWindow::reportShown);
        // SP and PV are pushed far up, so the next tick trips on overspeed while the delay is
        // still pending.
        s.SP = 5000.0;
        s.PV = 5000.0;
        w.UpdateTimer_Action();
        QCOMPARE(shown.size(), 1);
        auto *trip = qobject_cast<ResultWindow *>(w.report());
        QVERIFY(trip);
        QCOMPARE(trip->report().Page, int(PageTrip));
        trip->accept();

        QVERIFY(!w.reportOpen());
        QCOMPARE(s.TurbMode, std::string("TURNING"));
        QVERIFY(tick->isActive());
        // The trip has to stop the pending DelayTimer as well, or it could still fire during the
        // next attempt.
        QVERIFY(!delay->isActive());
        // Let the new attempt run on its own timer for longer than the old delay.
        QTest::mouseClick(w.control<QPushButton>(QStringLiteral("TurbineRunUpButton")), Qt::LeftButton);
        // 2300 ms is longer than the 2000 ms delay, so a leftover delay would have fired by now
        // and shown a second report.
        QTest::qWait(2300);
        QCOMPARE(shown.size(), 1);
        QVERIFY(!w.reportOpen());
        QCOMPARE(s.TurbMode, std::string("RUNUP"));
    }

    // Each tick asks for the read-out, the rings and the diagram to be repainted;
    // only those whose picture changes are painted again.
    void unchangedCanvasesAreNotRepainted()
    {
        MainWindow &w = *m_window;
        Simulation &s = w.simulation();
        // Nothing is painted until the window is exposed, so without this wait the paint counts
        // would mean nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.control<QTimer>(QStringLiteral("UpdateTimer"))->stop();
        QStringList names{"Canvas2", "CanvasGauge"};
        for (int i = 0; i < 5; ++i)
            names << QStringLiteral("Digit(%1)").arg(i);
        const auto canvas = [&w](const QString &key) {
            // Keys with an index are split into a name and a one-character index, so Digit(3)
            // becomes name Digit and index 3; keys without brackets are looked up by name alone.
            const qsizetype open = key.indexOf(u'(');
            return open < 0 ? w.control<PaintCanvas>(key)
                            : w.control<PaintCanvas>(key.left(open), key.mid(open + 1, 1).toInt());
        };
        const auto paints = [&] {
            // Pending paint events are handled before the counts are read.
            QCoreApplication::processEvents();
            QMap<QString, int> n;
            for (const QString &key : names)
                n[key] = canvas(key)->paints();
            return n;
        };
        const QMap<QString, int> before = paints();
        for (int i = 0; i < 6; ++i) {
            w.UpdateTimer_Action();
            QVERIFY(!s.panel().repaintCanvasGauge);  // the request was taken
        }
        QCOMPARE(paints(), before);  // on turning gear nothing of them changes

        s.TurbineRunUpButton_Action();
        for (int i = 0; i < 6; ++i)
            w.UpdateTimer_Action();
        const QMap<QString, int> after = paints();
        // Over these six run-up ticks the gauge rings and the diagram do not change, so their
        // paint counts must stay the same.
        QCOMPARE(after["CanvasGauge"], before["CanvasGauge"]);
        QCOMPARE(after["Canvas2"], before["Canvas2"]);
        QVERIFY(after["Digit(3)"] > before["Digit(3)"]);  // the speed is climbing
    }

    void overspeedTripReport()
    {
        MainWindow &w = *m_window;
        Simulation &s = w.simulation();
        w.control<QTimer>(QStringLiteral("UpdateTimer"))->stop();
        s.SP = 5000.0;
        s.PV = 5000.0;  // the next tick leaves the turbine far above the trip limit
        w.UpdateTimer_Action();
        QVERIFY(w.reportOpen());
        auto *report = qobject_cast<ResultWindow *>(w.report());
        QVERIFY(report);
        QCOMPARE(report->report().Page, int(PageTrip));
        QCOMPARE(QString::fromStdString(report->report().TripMessage), QStringLiteral("Turbine Overspeed TRIP - try again"));
        // During the trip lamp 9 is red and lamp 1 is green; accepting the report swaps them back
        // to the opening state.
        QCOMPARE(lampColour(w, 9), QColor(255, 0, 0));
        QCOMPARE(lampColour(w, 1), QColor(0, 255, 0));

        report->accept();
        QVERIFY(!w.reportOpen());
        QCOMPARE(lampColour(w, 9), QColor(0, 255, 0));
        QCOMPARE(lampColour(w, 1), QColor(255, 0, 0));
        // A trip leaves nothing in ResultOther.
        QVERIFY(s.ResultOther.empty());
    }
};

int main(int argc, char *argv[])
{
    // Made before any test runs, so App() already works in init.
    Corvale app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_mainwindow.moc"
