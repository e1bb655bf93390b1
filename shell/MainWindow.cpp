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

#include <cstdio>

#include "AboutWindow.h"
#include "Corvale.h"
#include "MainMenuBar.h"
#include "ReportHandOff.h"
#include "SettingsWindow.h"
#include "UpdateCheck.h"
#include "Widgets.h"

MainWindow *MainWindow::s_instance = nullptr;

namespace {

QColor toColor(Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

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
    setUpCanvases();
}

QObject *MainWindow::createControl(const ControlDesign &d)
{
    if (d.cls == ControlClass::Timer) {
        auto *timer = new QTimer(this);
        timer->setObjectName(d.objectName());
        timer->setInterval(d.period);
        m_controls.insert(d.key(), timer);
        const bool tick = d.name == QLatin1String("UpdateTimer");
        (tick ? m_updateTimer : m_delayTimer) = timer;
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
        r->setFillColor(toColor(d.fill));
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
        pal.setColor(QPalette::WindowText, toColor(d.textColor));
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
            w = new BackdropCanvas(parentWidget);
        else
            w = new PaintCanvas(parentWidget);
        break;
    case ControlClass::Gauge:
        w = new BackdropCanvas(parentWidget, d.index);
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
    const QString &n = d.name;
    auto click = [&](void (MainWindow::*slot)()) {
        connect(qobject_cast<QPushButton *>(c), &QPushButton::clicked, this, slot);
    };
    auto paint = [&](void (MainWindow::*handler)(PaintCanvas &, QPainter &)) {
        qobject_cast<PaintCanvas *>(c)->setPaintHandler(
            [this, handler](PaintCanvas &canvas, QPainter &g) { (this->*handler)(canvas, g); });
    };

    if (n == QLatin1String("UpdateTimer"))
        connect(m_updateTimer, &QTimer::timeout, this, &MainWindow::UpdateTimer_Action);
    else if (n == QLatin1String("DelayTimer"))
        connect(m_delayTimer, &QTimer::timeout, this, &MainWindow::DelayTimer_Action);
    else if (n == QLatin1String("TurbineRunUpButton"))
        click(&MainWindow::TurbineRunUpButton_Action);
    else if (n == QLatin1String("TapButtonDOWN"))
        click(&MainWindow::TapButtonDOWN_Action);
    else if (n == QLatin1String("TapButtonUP"))
        click(&MainWindow::TapButtonUP_Action);
    else if (n == QLatin1String("SpeedButtonDOWN"))
        click(&MainWindow::SpeedButtonDOWN_Action);
    else if (n == QLatin1String("SpeedButtonUP"))
        click(&MainWindow::SpeedButtonUP_Action);
    else if (n == QLatin1String("CBCloseButtonNew"))
        click(&MainWindow::CBCloseButtonNew_Action);
    else if (n == QLatin1String("ExcitButtonDOWN"))
        click(&MainWindow::ExcitButtonDOWN_Action);
    else if (n == QLatin1String("ExcitButtonUP"))
        click(&MainWindow::ExcitButtonUP_Action);
    else if (n == QLatin1String("SyncOnButton"))
        click(&MainWindow::SyncOnButton_Action);
    else if (n == QLatin1String("SyncOffButton"))
        click(&MainWindow::SyncOffButton_Action);
    else if (n == QLatin1String("QuitButton"))
        click(&MainWindow::QuitButton_Action);
    else if (n == QLatin1String("SettingButton"))
        click(&MainWindow::SettingButton_Action);
    else if (n == QLatin1String("Canvas2"))
        paint(&MainWindow::Canvas2_Paint);
    else if (n == QLatin1String("CanvasGauge"))
        paint(&MainWindow::CanvasGauge_Paint);
    else if (n == QLatin1String("Digit"))
        paint(&MainWindow::Digit_Paint);
    else if (n == QLatin1String("Canvas1"))
        paint(&MainWindow::Canvas1_Paint);
    else if (n == QLatin1String("Canvas3"))
        paint(&MainWindow::Canvas3_Paint);
    else if (n == QLatin1String("out"))
        out_Open();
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
    // does not wait for its frame for ever.
    m_startUpFallback = new QTimer(this);
    m_startUpFallback->setSingleShot(true);
    connect(m_startUpFallback, &QTimer::timeout, this, &MainWindow::finishStartUp);
    m_startUpFallback->start(1000);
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
        // The first one made ends start-up, whatever asked for it.
        m_startUpPending = false;
        if (m_watchingExpose) {
            m_watchingExpose = false;
            if (QWindow *window = windowHandle())
                window->removeEventFilter(this);
        }
        if (QTimer *fallback = std::exchange(m_startUpFallback, nullptr)) {
            fallback->stop();
            fallback->deleteLater();  // this may run from its own timeout
        }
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
        std::fprintf(stderr, "veltrane: %s: %s\n", handler, e.what());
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

void MainWindow::applyMeter(BackdropCanvas *canvas, const MeterPicture &picture, MeterPicture &applied)
{
    if (picture == applied)
        return;
    applied = picture;
    canvas->setBackdrop(picture.kind == 0 ? QImage() : Render(picture.kind, picture.value));
}

void MainWindow::apply()
{
    Panel &p = m_sim.panel();

    for (int i = 1; i <= 9; ++i)
        control<LampRect>(QStringLiteral("Rectangle%1").arg(i))->setFillColor(toColor(p.lamp[static_cast<size_t>(i)]));

    const std::pair<const char *, bool> buttons[] = {
        {"TurbineRunUpButton", p.TurbineRunUpButton}, {"TapButtonDOWN", p.TapButtonDOWN},
        {"TapButtonUP", p.TapButtonUP},               {"SpeedButtonDOWN", p.SpeedButtonDOWN},
        {"SpeedButtonUP", p.SpeedButtonUP},           {"CBCloseButtonNew", p.CBCloseButtonNew},
        {"CBOpenButton", p.CBOpenButton},             {"ExcitButtonDOWN", p.ExcitButtonDOWN},
        {"ExcitButtonUP", p.ExcitButtonUP},           {"SyncOnButton", p.SyncOnButton},
        {"SyncOffButton", p.SyncOffButton},
    };
    for (const auto &[name, enabled] : buttons)
        control<QPushButton>(QLatin1String(name))->setEnabled(enabled);

    const std::pair<const char *, const std::string *> labels[] = {
        {"Label1", &p.Label1},   {"Label2", &p.Label2},   {"Label12", &p.Label12}, {"Label14", &p.Label14},
        {"Label15", &p.Label15}, {"Label19", &p.Label19}, {"Label24", &p.Label24}, {"Label28", &p.Label28},
        {"Label29", &p.Label29}, {"Label30", &p.Label30},
    };
    for (const auto &[name, text] : labels) {
        QLabel *label = control<QLabel>(QLatin1String(name));
        const QString t = QString::fromStdString(*text);
        if (label->text() != t)
            label->setText(t);
    }

    // Pictures are drawn for the screen's pixel density; a new density redraws them.
    const qreal ratio = devicePixelRatioF();
    if (ratio != m_appliedRatio) {
        m_appliedRatio = ratio;
        m_appliedOut = MeterPicture{-1, 0};
        m_appliedGauge.fill(MeterPicture{-1, 0});
    }
    applyMeter(control<BackdropCanvas>(QStringLiteral("out")), p.out, m_appliedOut);
    for (int i : {0, 1, 2, 3, 5})
        applyMeter(control<BackdropCanvas>(QStringLiteral("Gauge"), i), p.Gauge[static_cast<size_t>(i)],
                   m_appliedGauge[static_cast<size_t>(i)]);

    if (p.PagePanelScope >= 0) {
        auto *stack = control<QStackedWidget>(QStringLiteral("PagePanelScope"));
        if (stack->currentIndex() != p.PagePanelScope)
            stack->setCurrentIndex(p.PagePanelScope);
    }

    applyTimer(m_updateTimer, p.UpdateTimer, m_appliedUpdate);
    applyTimer(m_delayTimer, p.DelayTimer, m_appliedDelay);

    // Each canvas repaints only when its picture would change.
    if (std::exchange(p.repaintCanvas1, false))
        control<PaintCanvas>(QStringLiteral("Canvas1"))->refresh();
    if (std::exchange(p.repaintCanvas2, false))
        control<PaintCanvas>(QStringLiteral("Canvas2"))->refresh();
    if (std::exchange(p.repaintCanvas3, false))
        control<PaintCanvas>(QStringLiteral("Canvas3"))->refresh();
    if (std::exchange(p.repaintCanvasGauge, false)) {
        control<PaintCanvas>(QStringLiteral("CanvasGauge"))->refresh();
        for (int i = 0; i < 5; ++i)
            control<PaintCanvas>(QStringLiteral("Digit"), i)->refresh();
    }

    if (m_sim.ReportRequested() && !m_report)
        showReport();
}

// ---------------------------------------------------------------------------
// Report hand-off

void MainWindow::showReport()
{
    m_updateTimer->stop();
    m_delayTimer->stop();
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
