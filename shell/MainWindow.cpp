#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>


#include "AboutWindow.h"
#include "Corvale.h"
#include "Instruments.h"
#include "MainMenuBar.h"
#include "ReportHandOff.h"
#include "SettingsWindow.h"
#include "Canvas.h"
#include "LampRect.h"
#include "MeterCanvas.h"
#include "RgbColour.h"
#include "UpdateFeed.h"

MainWindow *MainWindow::s_instance = nullptr;

namespace {

Qt::Alignment toAlignment(TextAlign a)
{
    switch (a) {
    case TextAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Posted once the window's first Expose arrives: start-up goes on after the frame.
const QEvent::Type StartUpEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

MainWindow *MainWindow::instance()
{
    if (!s_instance) {
        Corvale *app = App();
        new MainWindow(*app, SystemRandomFactory(), app->SystemRandom(), UpdateFeedBase());
        s_instance->show();
    }
    return s_instance;
}

MainWindow *MainWindow::existing()
{
    return s_instance;
}

MainWindow::MainWindow(SharedSettings &app, RandomFactory newRandom, RandomSource &sharedRandom, const QUrl &feedBase,
                       QWidget *parent)
    : QMainWindow(parent), m_app(app), m_feedBase(feedBase),
      m_sim(app, std::move(newRandom), sharedRandom)
{
    // The window counts as existing from here on: code run by its own open
    // sequence reaches this instance.
    if (!s_instance)
        s_instance = this;
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    Event_Open();
}

MainWindow::~MainWindow()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QObject *MainWindow::control(const QString &name, int index) const
{
    const QString key = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
    return m_controls.value(key, nullptr);
}

QMenu *MainWindow::FileMenu() const
{
    return menuBar()->findChild<QMenu *>(QStringLiteral("FileMenu"));
}

QAction *MainWindow::FileQuit() const
{
    return menuBar()->findChild<QAction *>(QStringLiteral("FileQuit"));
}

QMenu *MainWindow::Help() const
{
    return menuBar()->findChild<QMenu *>(QStringLiteral("Help"));
}

QAction *MainWindow::HelpAboutVeltrane() const
{
    return menuBar()->findChild<QAction *>(QStringLiteral("HelpAboutVeltrane"));
}

void MainWindow::Layout()
{
    MainMenuBar *bar = MainMenuBar::instance();
    setMenuBar(bar);
    connect(bar->HelpAboutVeltrane(), &QAction::triggered, this, [this] { _HelpAboutVeltrane_Action(); });

    setWindowTitle(QString::fromLatin1(MainWindowTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setFixedSize(MainWindowWidth, MainWindowHeight);
    // Operator push buttons look like the raised square buttons of a control desk.
    m_content->setStyleSheet(QStringLiteral(
        "QPushButton[buttonStyle=\"6\"] {"
        "  font-weight: bold; color: #1c1c1c;"
        "  border: 1px solid #5e5e5e; border-radius: 3px;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfb, stop:0.5 #e4e4e4, stop:1 #c9c9c9);"
        "}"
        "QPushButton[buttonStyle=\"6\"]:hover { border-color: #2f5f9e; }"
        "QPushButton[buttonStyle=\"6\"]:pressed {"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b9b9b9, stop:1 #dadada);"
        "}"
        "QPushButton[buttonStyle=\"6\"]:disabled {"
        "  color: #a0a0a0; border-color: #b4b4b4; background: #ececec;"
        "}"));
    setCentralWidget(m_content);
    // Fixed size: the design area plus the menu bar above it.
    setFixedSize(MainWindowWidth, MainWindowHeight + bar->sizeHint().height());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
}

void MainWindow::CreateControls()
{
    for (const ControlDesign &d : MainWindowDesign()) {
        QObject *c = createControl(d);
        bindEvents(d, c);
    }
    resolveControls();
    setUpCanvases();
}

template <typename T> T *MainWindow::resolve(const char *name, int index) const
{
    T *c = control<T>(QLatin1String(name), index);
    if (!c) {
        const QString key = index < 0 ? QLatin1String(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
        qFatal("MainWindow: the design has no %s control %s", T::staticMetaObject.className(), qPrintable(key));
    }
    return c;
}

void MainWindow::resolveControls()
{
    MainWindowControls &c = m_c;
    for (Lamp lamp : kLamps)
        c.Rectangle[lamp] = resolve<LampRect>(qPrintable(QStringLiteral("Rectangle%1").arg(int(lamp))));
    for (std::size_t i = 0; i < std::size(kPanelButtons); ++i)
        c.panelButtons[i] = resolve<QPushButton>(kPanelButtons[i].name);
    for (std::size_t i = 0; i < std::size(kPanelLabels); ++i)
        c.panelLabels[i] = resolve<QLabel>(kPanelLabels[i].name);
    c.out = resolve<MeterCanvas>("out");
    for (int i : {0, 1, 2, 3, 5})
        c.Gauge[static_cast<std::size_t>(i)] = resolve<MeterCanvas>("Gauge", i);
    c.PagePanelScope = resolve<QStackedWidget>("PagePanelScope");
    c.Canvas1 = resolve<PaintCanvas>("Canvas1");
    c.Canvas2 = resolve<PaintCanvas>("Canvas2");
    c.Canvas3 = resolve<PaintCanvas>("Canvas3");
    for (int i = 0; i < 5; ++i)
        c.Digit[static_cast<std::size_t>(i)] = resolve<PaintCanvas>("Digit", i);
    c.UpdateTimer = resolve<QTimer>("UpdateTimer");
    c.DelayTimer = resolve<QTimer>("DelayTimer");
}

QObject *MainWindow::createControl(const ControlDesign &d)
{
    if (d.cls == ControlClass::Timer) {
        auto *timer = new QTimer(this);
        timer->setObjectName(d.objectName());
        timer->setInterval(d.period);
        m_controls.insert(d.key(), timer);
        const bool tick = d.name == QLatin1String("UpdateTimer");
        (tick ? m_appliedUpdate : m_appliedDelay) = TimerState{false, d.period, 0};
        return timer;
    }

    // Parent widget and the window position of its origin.
    QWidget *parentWidget = m_content;
    QPoint origin(0, 0);
    if (!d.parent.isEmpty()) {
        auto *p = qobject_cast<QWidget *>(m_controls.value(d.parent));
        Q_ASSERT(p);
        parentWidget = p;
        if (auto *stack = qobject_cast<QStackedWidget *>(p))
            parentWidget = stack->widget(d.page);
        origin = p->mapTo(m_content, QPoint(0, 0));
    }

    QWidget *w = nullptr;
    switch (d.cls) {
    case ControlClass::Rectangle: {
        auto *r = new LampRect(parentWidget);
        r->setFillColor(fromRgb(d.fill));
        r->setBorderWidth(d.border);
        w = r;
        break;
    }
    case ControlClass::Label: {
        auto *l = new QLabel(d.text, parentWidget);
        l->setAlignment(toAlignment(d.align));
        QFont f = l->font();
        if (d.fontSize > 0)
            f.setPixelSize(d.fontSize);
        f.setBold(d.bold);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, fromRgb(d.textColor));
        l->setPalette(pal);
        w = l;
        break;
    }
    case ControlClass::GroupBox:
        w = new QGroupBox(d.text, parentWidget);
        break;
    case ControlClass::PushButton: {
        auto *b = new QPushButton(d.text, parentWidget);
        b->setAutoDefault(false);
        b->setProperty("buttonStyle", d.buttonStyle);
        w = b;
        break;
    }
    case ControlClass::Canvas:
        if (d.name == QLatin1String("out"))
            w = new MeterCanvas(parentWidget);
        else
            w = new PaintCanvas(parentWidget);
        break;
    case ControlClass::Gauge:
        w = new MeterCanvas(parentWidget);
        break;
    case ControlClass::Digit:
        w = new PaintCanvas(parentWidget, d.index);
        break;
    case ControlClass::PagePanel: {
        auto *stack = new QStackedWidget(parentWidget);
        for (int i = 0; i < d.pages; ++i)
            stack->addWidget(new QWidget(stack));
        w = stack;
        break;
    }
    case ControlClass::Timer:
        break;
    }
    w->setObjectName(d.objectName());
    w->setGeometry(d.left - origin.x(), d.top - origin.y(), d.width, d.height);
    w->setVisible(d.visible);
    m_controls.insert(d.key(), w);
    return w;
}

void MainWindow::bindEvents(const ControlDesign &d, QObject *c)
{
    // Each control's event and its handler, named after the control and the event.
    using Action = void (MainWindow::*)();
    using Paint = void (MainWindow::*)(PaintCanvas &, QPainter &);
    struct Binding {
        const char *control;
        Action action = nullptr;  // Action of a push button or a timer
        Paint paint = nullptr;    // Paint of a canvas
        Action open = nullptr;    // Open of a canvas
    };
    static const Binding kBindings[] = {
        {"UpdateTimer", &MainWindow::UpdateTimer_Action},
        {"DelayTimer", &MainWindow::DelayTimer_Action},
        {"TurbineRunUpButton", &MainWindow::TurbineRunUpButton_Action},
        {"TapButtonDOWN", &MainWindow::TapButtonDOWN_Action},
        {"TapButtonUP", &MainWindow::TapButtonUP_Action},
        {"SpeedButtonDOWN", &MainWindow::SpeedButtonDOWN_Action},
        {"SpeedButtonUP", &MainWindow::SpeedButtonUP_Action},
        {"CBCloseButtonNew", &MainWindow::CBCloseButtonNew_Action},
        {"ExcitButtonDOWN", &MainWindow::ExcitButtonDOWN_Action},
        {"ExcitButtonUP", &MainWindow::ExcitButtonUP_Action},
        {"SyncOnButton", &MainWindow::SyncOnButton_Action},
        {"SyncOffButton", &MainWindow::SyncOffButton_Action},
        {"QuitButton", &MainWindow::QuitButton_Action},
        {"SettingButton", &MainWindow::SettingButton_Action},
        {"Canvas2", nullptr, &MainWindow::Canvas2_Paint},
        {"CanvasGauge", nullptr, &MainWindow::CanvasGauge_Paint},
        {"Digit", nullptr, &MainWindow::Digit_Paint},
        {"Canvas1", nullptr, &MainWindow::Canvas1_Paint},
        {"Canvas3", nullptr, &MainWindow::Canvas3_Paint},
        {"out", nullptr, nullptr, &MainWindow::out_Open},
    };
    for (const Binding &b : kBindings) {
        if (d.name != QLatin1String(b.control))
            continue;
        if (b.action) {
            if (auto *timer = qobject_cast<QTimer *>(c))
                connect(timer, &QTimer::timeout, this, b.action);
            else if (auto *button = qobject_cast<QPushButton *>(c))
                connect(button, &QPushButton::clicked, this, b.action);
        }
        if (b.paint) {
            qobject_cast<PaintCanvas *>(c)->setPaintHandler(
                [this, handler = b.paint](PaintCanvas &canvas, QPainter &g) { (this->*handler)(canvas, g); });
        }
        if (b.open)
            (this->*b.open)();
        return;
    }
}

void MainWindow::out_Open()
{
    // The pointer synchroscope shows only its picture: no background of its own.
    if (auto *out = control<QWidget>(QStringLiteral("out")))
        out->setAutoFillBackground(false);
}

void MainWindow::Event_Open()
{
    run("Event_Open", [this] { m_sim.Event_Open(); });
    // The settings window exists from start-up on, hidden until the Settings
    // button. Making it is the dearest part of start-up (its opening starts the
    // update check, which loads the network and TLS libraries), and it changes
    // nothing this window shows: its opening writes back the values the engine
    // has just set. So it is made just after this window's first frame (see
    // showEvent()), and at once whenever something needs it before that:
    // settingsWindow() and every handler (run()) finish start-up first, so no
    // handler ever sees the simulation without the settings window's opening.
    m_startUpPending = true;
    // A window not yet shown when the event loop first runs has no first frame
    // to wait for (tests build windows they never show): it finishes start-up
    // from that first turn of the loop. A shown window waits for its frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                finishStartUp();
        },
        Qt::QueuedConnection);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_startUpPending || m_watchingExpose)
        return;
    QWindow *window = windowHandle();
    if (!window) {
        finishStartUp();
        return;
    }
    // The first frame is painted while the platform window handles its first
    // Expose, which comes from the window system some time after show(); on X11
    // only once the server has mapped the window. The filter sees it first.
    m_watchingExpose = true;
    window->installEventFilter(this);
    // A window shown but never exposed (minimised, or on a desktop not in view)
    // does not wait for its frame for ever. Start-up that has ended by then, or
    // by the Expose, makes this a no-op (see finishStartUp()).
    QTimer::singleShot(1000, this, &MainWindow::finishStartUp);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watchingExpose && event->type() == QEvent::Expose && watched == windowHandle()
        && windowHandle()->isExposed()) {
        m_watchingExpose = false;
        watched->removeEventFilter(this);
        // Posted now, handled once this Expose (the first frame) is done. The low
        // priority lets anything else queued in answer to the frame go first.
        QCoreApplication::postEvent(this, new QEvent(StartUpEvent), Qt::LowEventPriority);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == StartUpEvent) {
        finishStartUp();
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::finishStartUp()
{
    if (m_startUpPending)
        settingsWindow();
}

SettingsWindow *MainWindow::settingsWindow()
{
    if (!m_settings) {
        // The first one made ends start-up, whatever asked for it; what still
        // waits for the first frame then finds nothing left to do.
        m_startUpPending = false;
        m_settings = new SettingsWindow(m_sim, m_feedBase, this);
        connect(m_settings, &SettingsWindow::panelChanged, this, &MainWindow::apply);
        apply();
    }
    return m_settings;
}

// ---------------------------------------------------------------------------
// Applying the Panel

void MainWindow::run(const char *handler, const std::function<void()> &fn)
{
    // Every handler acts on the state the settings window's opening leaves.
    finishStartUp();
    try {
        fn();
    } catch (const std::exception &e) {
        qWarning("veltrane: %s: %s", handler, e.what());
    }
    apply();
}

void MainWindow::applyTimer(QTimer *timer, const TimerState &state, TimerState &applied)
{
    if (m_report) {
        timer->stop();  // the attempt waits while its report is open
        return;
    }
    if (state == applied)
        return;
    applied = state;
    if (state.enabled)
        timer->start(state.periodMs);
    else
        timer->stop();
}

void MainWindow::apply()
{
    Panel &p = m_sim.panel();
    const MainWindowControls &c = m_c;

    for (Lamp lamp : kLamps)
        c.Rectangle[lamp]->setFillColor(fromRgb(p.lamp[lamp]));

    for (std::size_t i = 0; i < std::size(kPanelButtons); ++i)
        c.panelButtons[i]->setEnabled(p.*kPanelButtons[i].enabled);
    for (std::size_t i = 0; i < std::size(kPanelLabels); ++i) {
        const QString text = QString::fromStdString(p.*kPanelLabels[i].text);
        if (c.panelLabels[i]->text() != text)
            c.panelLabels[i]->setText(text);
    }

    c.out->setPicture(p.out);
    for (std::size_t i : {0, 1, 2, 3, 5})
        c.Gauge[i]->setPicture(p.Gauge[i]);

    if (p.PagePanelScope >= 0 && c.PagePanelScope->currentIndex() != p.PagePanelScope)
        c.PagePanelScope->setCurrentIndex(p.PagePanelScope);

    applyTimer(c.UpdateTimer, p.UpdateTimer, m_appliedUpdate);
    applyTimer(c.DelayTimer, p.DelayTimer, m_appliedDelay);

    // Every canvas is handed what it shows after every event, and repaints when
    // that changes. This answers the engine's repaint requests as well: a request
    // for a picture that is already on screen costs nothing. The bezel never
    // changes.
    c.Canvas1->setValue(m_app.dial1POS);
    c.Canvas2->setValue(m_app.Schematic);
    c.Canvas3->setValue(m_app.dial2POS);
    for (PaintCanvas *digit : c.Digit)
        digit->setValue(DigitLook(m_sim.PV, digit->index()));
    p.repaintCanvas1 = p.repaintCanvas2 = p.repaintCanvas3 = p.repaintCanvasGauge = false;

    if (m_sim.ReportRequested() && !m_report)
        showReport();
}

// ---------------------------------------------------------------------------
// Report hand-off

void MainWindow::showReport()
{
    m_c.UpdateTimer->stop();
    m_c.DelayTimer->stop();
    QDialog *dialog = MakeReportWindow(m_sim, this);
    m_report = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::finished, this, &MainWindow::reportFinished);
    dialog->open();
    emit reportShown(dialog);
}

void MainWindow::reportFinished()
{
    m_report = nullptr;
    // Both timers start again from the state the new attempt gives them.
    m_appliedUpdate = TimerState{false, 0, -1};
    m_appliedDelay = TimerState{false, 0, -1};
    run("ReportClosed", [this] { m_sim.ReportClosed(); });
}

// ---------------------------------------------------------------------------
// Control events

void MainWindow::UpdateTimer_Action() { run("UpdateTimer_Action", [this] { m_sim.UpdateTimer_Action(); }); }
void MainWindow::TurbineRunUpButton_Action() { run("TurbineRunUpButton_Action", [this] { m_sim.TurbineRunUpButton_Action(); }); }
void MainWindow::TapButtonDOWN_Action() { run("TapButtonDOWN_Action", [this] { m_sim.TapButtonDOWN_Action(); }); }
void MainWindow::TapButtonUP_Action() { run("TapButtonUP_Action", [this] { m_sim.TapButtonUP_Action(); }); }
void MainWindow::SpeedButtonDOWN_Action() { run("SpeedButtonDOWN_Action", [this] { m_sim.SpeedButtonDOWN_Action(); }); }
void MainWindow::SpeedButtonUP_Action() { run("SpeedButtonUP_Action", [this] { m_sim.SpeedButtonUP_Action(); }); }
void MainWindow::CBCloseButtonNew_Action() { run("CBCloseButtonNew_Action", [this] { m_sim.CBCloseButtonNew_Action(); }); }
void MainWindow::ExcitButtonDOWN_Action() { run("ExcitButtonDOWN_Action", [this] { m_sim.ExcitButtonDOWN_Action(); }); }
void MainWindow::ExcitButtonUP_Action() { run("ExcitButtonUP_Action", [this] { m_sim.ExcitButtonUP_Action(); }); }
void MainWindow::SyncOnButton_Action() { run("SyncOnButton_Action", [this] { m_sim.SyncOnButton_Action(); }); }
void MainWindow::SyncOffButton_Action() { run("SyncOffButton_Action", [this] { m_sim.SyncOffButton_Action(); }); }
void MainWindow::DelayTimer_Action() { run("DelayTimer_Action", [this] { m_sim.DelayTimer_Action(); }); }

void MainWindow::QuitButton_Action()
{
    run("QuitButton_Action", [this] { m_sim.QuitButton_Action(); });
    QCoreApplication::exit(0);
}

void MainWindow::SettingButton_Action()
{
    settingsWindow()->open();
}

bool MainWindow::_HelpAboutVeltrane_Action()
{
    AboutWindow *about = AboutWindow::instance(this, m_feedBase);
    about->show();
    about->raise();
    about->activateWindow();
    return true;
}
