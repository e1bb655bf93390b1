#pragma once

#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

#include "MainWindowDesign.h"
#include "SettingsWindow.h"
#include "Simulation.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class LampRect;
class MeterCanvas;
class PaintCanvas;

// The controls the window works with after it is built, looked up once by their
// design names. Named as the design names them.
struct MainWindowControls {
    std::array<LampRect *, 10> Rectangle{};  // indexed by Lamp; [0] unused
    std::array<QPushButton *, std::size(kPanelButtons)> panelButtons{};  // in the order of kPanelButtons
    std::array<QLabel *, std::size(kPanelLabels)> panelLabels{};         // in the order of kPanelLabels
    MeterCanvas *out = nullptr;
    std::array<MeterCanvas *, 6> Gauge{};  // there is no member 4
    QStackedWidget *PagePanelScope = nullptr;
    PaintCanvas *Canvas1 = nullptr;
    PaintCanvas *Canvas2 = nullptr;
    PaintCanvas *Canvas3 = nullptr;
    std::array<PaintCanvas *, 5> Digit{};
    QTimer *UpdateTimer = nullptr;
    QTimer *DelayTimer = nullptr;
};

// The simulator's main window: the 76 controls of its design, wired to the
// simulation. Every handler hands the event to the Simulation and then brings
// the widgets in line with its Panel.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The single instance, made on first use.
    static MainWindow *instance();
    static MainWindow *existing();

    // `feedBase`: where the About and Settings windows ask for the latest version.
    MainWindow(SharedSettings &app, RandomFactory newRandom, RandomSource &sharedRandom, const QUrl &feedBase,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    Simulation &simulation() { return m_sim; }
    // The settings window: the open instance, or a new one.
    SettingsWindow *settingsWindow();
    // The settings window if one exists. The one of start-up is made once the
    // window's first frame is on screen (see finishStartUp()), or earlier when
    // something needs it.
    SettingsWindow *existingSettingsWindow() const { return m_settings; }

    // A control by its registered name ("Label19") or array member ("Gauge", 3).
    QObject *control(const QString &name, int index = -1) const;
    template <typename T> T *control(const QString &name, int index = -1) const
    {
        return qobject_cast<T *>(control(name, index));
    }
    QWidget *content() const { return m_content; }

    // The menu entries, looked up by name in this window's menu bar.
    QMenu *FileMenu() const;
    QAction *FileQuit() const;
    QMenu *Help() const;
    QAction *HelpAboutVeltrane() const;

    // A picture of one meter at the window's device pixel ratio.
    QImage Render(int meterKind, double value) const;

    // Whether a report is open over the window.
    bool reportOpen() const { return m_report != nullptr; }
    QDialog *report() const { return m_report; }

public slots:
    // Brings every widget and both timers in line with the simulation's Panel.
    void apply();

    void UpdateTimer_Action();
    void TurbineRunUpButton_Action();
    void TapButtonDOWN_Action();
    void TapButtonUP_Action();
    void SpeedButtonDOWN_Action();
    void SpeedButtonUP_Action();
    void CBCloseButtonNew_Action();
    void ExcitButtonDOWN_Action();
    void ExcitButtonUP_Action();
    void SyncOnButton_Action();
    void SyncOffButton_Action();
    void DelayTimer_Action();
    void QuitButton_Action();
    void SettingButton_Action();
    bool _HelpAboutVeltrane_Action();

signals:
    // A report window was opened for the attempt that just ended.
    void reportShown(QDialog *report);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    QObject *createControl(const ControlDesign &d);
    void bindEvents(const ControlDesign &d, QObject *control);
    // Fills m_c from the registered controls; a name without a control stops the program.
    void resolveControls();
    template <typename T> T *resolve(const char *name, int index = -1) const;
    // Which painted canvases cover their whole area.
    void setUpCanvases();
    void Event_Open();
    void out_Open();
    // The rest of the open sequence, run once: makes the hidden settings window.
    void finishStartUp();

    // Paint handlers of the canvases.
    void Canvas1_Paint(PaintCanvas &canvas, QPainter &g);
    void Canvas2_Paint(PaintCanvas &canvas, QPainter &g);
    void Canvas3_Paint(PaintCanvas &canvas, QPainter &g);
    void CanvasGauge_Paint(PaintCanvas &canvas, QPainter &g);
    void Digit_Paint(PaintCanvas &canvas, QPainter &g);

    // Runs an engine handler, then applies the Panel. An exception is reported
    // and the program goes on.
    void run(const char *handler, const std::function<void()> &fn);
    void applyTimer(QTimer *timer, const TimerState &state, TimerState &applied);
    void showReport();
    void reportFinished();

    SharedSettings &m_app;
    QUrl m_feedBase;
    Simulation m_sim;
    QWidget *m_content = nullptr;
    QHash<QString, QObject *> m_controls;
    MainWindowControls m_c;

    // The timer states last applied: a timer is started again only when the
    // engine (re)started it.
    TimerState m_appliedUpdate{};
    TimerState m_appliedDelay{};

    QPointer<QDialog> m_report;
    QPointer<SettingsWindow> m_settings;
    // Start-up still has to make the settings window.
    bool m_startUpPending = false;
    // Waiting for the first Expose of this window's platform window.
    bool m_watchingExpose = false;
    static MainWindow *s_instance;
};
