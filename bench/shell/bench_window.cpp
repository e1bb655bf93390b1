// Costs of the real main window, driven through its public slots.
//
//   bench_window [TICKS]           per-tick cost in five phases of an attempt (idle, run-up,
//                                  full speed, sync on, after close), TICKS ticks each (default
//                                  40): median and p90 ms per tick, where one tick is
//                                  UpdateTimer_Action() plus every paint it causes, and the
//                                  paint events per widget per tick. Without QT_SCALE_FACTOR in
//                                  the environment the bench then runs itself again with
//                                  QT_SCALE_FACTOR=2 and prints that report too.
//   bench_window --idle [SECONDS]  real event loop and timers: wake-ups per second (context
//                                  switches of all threads) and CPU %, for a bare QMainWindow
//                                  first, then the real window before START and during a
//                                  run-up, SECONDS each (default 10).
//   bench_window --dump DIR        PNGs of the window's content in a fixed list of states,
//                                  drawn afresh and (-screen) as the screen shows it.
//   bench_window --compare A B     per PNG of A: "identical" or how many pixels differ from
//                                  the PNG of the same name in B; exit status 1 if any differ.
//   bench_window --screen          in each state of the --dump list and of the next attempt:
//                                  how many device pixels of the window as its backing store
//                                  holds it (and, under X11, as the X server shows it) differ
//                                  from a fresh render of it (grab()); exit status 1 if any do.
//                                  Run it with QT_SCALE_FACTOR=1.25, 1.5, ... to cover the
//                                  fractional ratios.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (xcb under xvfb-run works too).
// Random draws come from fixed seeds, so every run and every build goes through the same
// states. The update check is pointed at a closed port on this machine.
#include "Corvale.h"
#include "MainWindow.h"
#include "MainWindowDesign.h"
#include "ScreenProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMap>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <string>
#include <vector>

namespace {

const QUrl kClosedPort(QStringLiteral("http://127.0.0.1:9"));

// Whole numbers from a fixed seed (splitmix64): the same sequence on every build.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}
    std::int64_t InRange(std::int64_t lo, std::int64_t hi) override
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return lo + static_cast<std::int64_t>(z % (static_cast<std::uint64_t>(hi - lo) + 1));
    }

private:
    std::uint64_t m_state;
};

RandomFactory seededFactory()
{
    auto made = std::make_shared<std::uint64_t>(0);
    return [made] { return std::make_unique<SeededRandom>(1000 + ++*made); };
}

// Counts paint events per widget, and the update requests the window receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *window) : m_window(window)
    {
        window->installEventFilter(this);
        for (QWidget *w : window->findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    void reset()
    {
        perWidget.clear();
        paints = 0;
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++perWidget[nameOf(o)];
            ++paints;
        } else if (e->type() == QEvent::UpdateRequest && o == m_window) {
            ++updateRequests;
        }
        return false;
    }

    QMap<QString, int> perWidget;
    int paints = 0;
    int updateRequests = 0;

private:
    static QString nameOf(QObject *o)
    {
        if (!o->objectName().isEmpty())
            return o->objectName();
        const QString parent = o->parent() ? o->parent()->objectName() : QString();
        return (parent.isEmpty() ? QString() : parent + QLatin1Char('/')) + QLatin1String(o->metaObject()->className());
    }
    QWidget *m_window;
};

// Delivers every pending event, among them the window's update request and the paints
// it brings, until a round delivers no new paint and no new update request.
void flushPaints(const PaintCounter &c)
{
    for (int round = 0; round < 10; ++round) {
        const int before = c.paints + c.updateRequests;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (c.paints + c.updateRequests == before)
            break;
    }
}

// Runs the event loop for `ms` milliseconds.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool showExposed(QWidget &w)
{
    w.show();
    QElapsedTimer t;
    t.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return w.windowHandle() && w.windowHandle()->isExposed();
}

// The window's own timers never fire here: ticks are driven by hand.
void stopTimers(MainWindow &w)
{
    w.control<QTimer>(QStringLiteral("UpdateTimer"))->stop();
    w.control<QTimer>(QStringLiteral("DelayTimer"))->stop();
}

MainWindow *newWindow(SeededRandom &shared)
{
    auto *w = new MainWindow(*App(), seededFactory(), shared, kClosedPort);
    stopTimers(*w);
    if (!showExposed(*w))
        std::fprintf(stderr, "bench_window: the window was not exposed within 5 s\n");
    stopTimers(*w);
    spin(300);  // the update check fails at once against the closed port
    return w;
}

void tick(MainWindow &w, const PaintCounter &c)
{
    stopTimers(w);
    w.UpdateTimer_Action();
    flushPaints(c);
}

// ---------------------------------------------------------------------------
// Per-tick cost

double percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// Measures up to `n` ticks, while `more()` holds, and prints one report line block.
void measurePhase(MainWindow &w, PaintCounter &c, const char *name, int n, const std::function<bool()> &more = {})
{
    std::vector<double> ms;
    c.reset();
    for (int i = 0; i < n && (!more || more()); ++i) {
        stopTimers(w);
        QElapsedTimer t;
        t.start();
        w.UpdateTimer_Action();
        flushPaints(c);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    if (ms.empty()) {
        std::printf("%-12s no ticks measured\n", name);
        return;
    }
    const double ticks = static_cast<double>(ms.size());
    std::printf("%-12s %5zu %10.3f %10.3f %12.2f\n", name, ms.size(), percentile(ms, 0.5), percentile(ms, 0.9),
                c.paints / ticks);
    QString line = QStringLiteral("    ");
    for (auto it = c.perWidget.cbegin(); it != c.perWidget.cend(); ++it) {
        const QString item = QStringLiteral("%1 %2  ").arg(it.key()).arg(it.value() / ticks, 0, 'f', 2);
        if (line.size() + item.size() > 100) {
            std::printf("%s\n", qPrintable(line.trimmed().prepend(QStringLiteral("    "))));
            line = QStringLiteral("    ");
        }
        line += item;
    }
    std::printf("%s\n", qPrintable(line.trimmed().prepend(QStringLiteral("    "))));
    if (c.paints == 0)
        std::printf("    WARNING: no paint event reached any widget in this phase\n");
}

void perTick(int n)
{
    SeededRandom shared(7);
    MainWindow *w = newWindow(shared);
    PaintCounter counter(w);
    Simulation &s = w->simulation();

    std::printf("Main window, one tick = UpdateTimer_Action() + the paints it causes\n");
    std::printf("platform %s, device pixel ratio %.2f, %d ticks per phase\n",
                qPrintable(QGuiApplication::platformName()), w->devicePixelRatioF(), n);
    std::printf("%-12s %5s %10s %10s %12s\n", "phase", "ticks", "median ms", "p90 ms", "paints/tick");

    measurePhase(*w, counter, "idle", n);

    w->TurbineRunUpButton_Action();
    flushPaints(counter);
    measurePhase(*w, counter, "run-up", n, [&] { return s.TurbMode == "RUNUP"; });

    for (int i = 0; i < 400 && s.TurbMode != "FSNL"; ++i)
        tick(*w, counter);
    for (int i = 0; i < 2; ++i)  // excitation on, its buttons enabled
        tick(*w, counter);
    measurePhase(*w, counter, "full speed", n, [&] { return s.TurbMode == "FSNL"; });

    w->SyncOnButton_Action();
    flushPaints(counter);
    measurePhase(*w, counter, "sync on", n, [&] { return s.SyncON; });

    // The DelayTimer is kept stopped: the attempt stays in its 2 s wait after the
    // close, and no report opens.
    w->CBCloseButtonNew_Action();
    stopTimers(*w);
    flushPaints(counter);
    measurePhase(*w, counter, "after close", n, [&] { return s.TurbMode == "SYNC" && !w->reportOpen(); });
    if (w->reportOpen())
        std::printf("WARNING: a report opened during the measurement\n");
    delete w;
}

// The same report at device pixel ratio 2, from a second run of this program.
int runScaledChild()
{
    std::printf("\n");
    std::fflush(stdout);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1) << QStringLiteral("--child"));
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "bench_window: the run at QT_SCALE_FACTOR=2 failed\n");
        return 1;
    }
    return child.exitCode();
}

// ---------------------------------------------------------------------------
// Idle cost with real timers

struct Usage {
    double cpuSeconds = 0;
    std::map<std::string, long long> switches;  // voluntary + involuntary, per live thread
};

Usage usageNow()
{
    Usage u;
    // The scheduler's own count of the time all threads ran: exact, where the user
    // and system times of getrusage() are sampled at the timer tick.
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    u.cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
    std::error_code ec;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream status(task.path() / "status");
        long long &n = u.switches[task.path().filename().string()];
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                n += std::atoll(line.c_str() + line.find(':') + 1);
        }
    }
    return u;
}

// Wake-ups of the threads alive at the end, from the start or from their birth; a
// thread that ended during the phase takes its own with it.
long long switchesBetween(const Usage &a, const Usage &b)
{
    long long n = 0;
    for (const auto &[tid, count] : b.switches) {
        const auto before = a.switches.find(tid);
        n += count - (before == a.switches.end() ? 0 : before->second);
    }
    return n;
}

constexpr int kSettleMs = 3000;

void measureIdle(const char *label, int seconds)
{
    const Usage a = usageNow();
    QElapsedTimer wall;
    wall.start();
    spin(seconds * 1000);
    const Usage b = usageNow();
    const double s = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const std::string main = std::to_string(getpid());
    const long long mainThread = b.switches.at(main) - a.switches.at(main);
    std::printf("%-26s %8.1f wake-ups/s  %6.2f%% CPU  %zu threads (main thread %.1f wake-ups/s)\n", label,
                static_cast<double>(switchesBetween(a, b)) / s, 100.0 * (b.cpuSeconds - a.cpuSeconds) / s,
                b.switches.size(), static_cast<double>(mainThread) / s);
    // Where the wake-ups happen, by thread name.
    std::map<std::string, long long> byName;
    for (const auto &[tid, count] : b.switches) {
        const auto before = a.switches.find(tid);
        std::ifstream comm("/proc/self/task/" + tid + "/comm");
        std::string name;
        std::getline(comm, name);
        byName[tid == main ? std::string("main") : name] += count - (before == a.switches.end() ? 0 : before->second);
    }
    std::printf("%28s", "");
    for (const auto &[name, count] : byName) {
        if (count > 0)
            std::printf("  %s %.1f", name.c_str(), static_cast<double>(count) / s);
    }
    std::printf("\n");
}

void idle(int seconds)
{
    std::printf("Idle cost over %d s per phase, platform %s\n", seconds, qPrintable(QGuiApplication::platformName()));
    {
        QMainWindow bare;
        bare.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
        bare.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
        bare.setCentralWidget(new QWidget);
        bare.setFixedSize(MainWindowWidth, MainWindowHeight + bare.menuBar()->sizeHint().height());
        showExposed(bare);
        spin(kSettleMs);
        measureIdle("bare QMainWindow:", seconds);
    }

    SeededRandom shared(7);
    auto *w = new MainWindow(*App(), seededFactory(), shared, kClosedPort);
    showExposed(*w);
    // One-off work after the first frame (the update check, the network and
    // font set-up it brings) is over before the idle window is measured.
    spin(kSettleMs);
    std::printf("device pixel ratio %.2f\n", w->devicePixelRatioF());
    measureIdle("window before START:", seconds);
    w->TurbineRunUpButton_Action();
    measureIdle("window during run-up:", seconds);
    std::printf("turbine mode at the end: %s, PV %.0f rpm\n", w->simulation().TurbMode.c_str(), w->simulation().PV);
    delete w;
}

// ---------------------------------------------------------------------------
// Pictures of fixed states, and their comparison

// Drives the window through one attempt, from idle to the breaker closed, and
// calls `visit` in each of a fixed list of states, with its name.
void walkAttempt(MainWindow &w, const PaintCounter &c, const std::function<void(const QString &)> &visit)
{
    Simulation &s = w.simulation();
    visit(QStringLiteral("idle"));
    w.TurbineRunUpButton_Action();
    for (int t = 1; t <= 20; ++t) {
        tick(w, c);
        if (t == 1 || t == 5 || t == 20)
            visit(QStringLiteral("run-up-t%1").arg(t));
    }
    for (int i = 0; i < 400 && s.TurbMode != "FSNL"; ++i)
        tick(w, c);
    tick(w, c);
    tick(w, c);
    visit(QStringLiteral("full-speed"));

    w.SyncOnButton_Action();
    for (int t = 1; t <= 20; ++t) {
        tick(w, c);
        if (t == 1 || t == 2 || t == 5 || t == 10 || t == 20)
            visit(QStringLiteral("sync-on-t%1").arg(t));
    }
    for (int style : {2, 3, 1}) {
        App()->dialTYPE = style;
        s.ShowScopePage();
        w.apply();
        visit(QStringLiteral("style-%1").arg(style));
        tick(w, c);
        visit(QStringLiteral("style-%1-t1").arg(style));
    }

    w.CBCloseButtonNew_Action();
    stopTimers(w);
    visit(QStringLiteral("after-close"));
    tick(w, c);
    visit(QStringLiteral("after-close-t1"));
}

int dump(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "bench_window: cannot make %s\n", qPrintable(dir));
        return 1;
    }
    SeededRandom shared(7);
    MainWindow *w = newWindow(shared);
    PaintCounter counter(w);
    int seq = 0;
    bool ok = true;
    auto save = [&](const QString &state) {
        flushPaints(counter);
        const QString path = QStringLiteral("%1/%2-%3.png").arg(dir).arg(seq++, 2, 10, QLatin1Char('0')).arg(state);
        ok = w->content()->grab().toImage().save(path) && ok;
        // What the screen shows after the repaints so far, as a second picture.
        const QString shown = QString(path).replace(QLatin1String(".png"), QLatin1String("-screen.png"));
        ok = w->screen()->grabWindow(w->winId()).toImage().save(shown) && ok;
        std::printf("%s\n", qPrintable(path));
    };

    walkAttempt(*w, counter, save);
    delete w;
    return ok ? 0 : 1;
}

int compare(const QString &dirA, const QString &dirB)
{
    const QStringList filter{QStringLiteral("*.png")};
    const QStringList namesA = QDir(dirA).entryList(filter, QDir::Files, QDir::Name);
    const QStringList namesB = QDir(dirB).entryList(filter, QDir::Files, QDir::Name);
    if (namesA.isEmpty()) {
        std::printf("no PNG in %s\n", qPrintable(dirA));
        return 1;
    }
    int differing = 0;
    for (const QString &name : namesA) {
        const QImage a = QImage(dirA + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(dirB + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32);
        QString verdict;
        if (b.isNull()) {
            verdict = QStringLiteral("missing in %1").arg(dirB);
        } else if (a.size() != b.size()) {
            verdict = QStringLiteral("size %1x%2 against %3x%4")
                          .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
        } else if (const screen::Difference d = screen::compare(a, b); d.pixels > 0) {
            verdict = d.describe();
        }
        differing += !verdict.isEmpty();
        std::printf("%-28s %s\n", qPrintable(name), verdict.isEmpty() ? "identical" : qPrintable(verdict));
    }
    for (const QString &name : namesB) {
        if (!namesA.contains(name)) {
            ++differing;
            std::printf("%-28s only in %s\n", qPrintable(name), qPrintable(dirB));
        }
    }
    std::printf("%d of %lld differ\n", differing, static_cast<long long>(namesA.size()));
    return differing ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The screen against a fresh render

QString verdict(const screen::Difference &d)
{
    return d.pixels == 0 ? QStringLiteral("identical") : d.describe();
}

int screenAgainstRender()
{
    SeededRandom shared(7);
    MainWindow *w = newWindow(shared);
    PaintCounter counter(w);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    std::printf("platform %s, device pixel ratio %.2f\n", qPrintable(QGuiApplication::platformName()),
                w->devicePixelRatioF());
    std::printf("%-22s %-50s %s\n", "state", "backing store", x11 ? "X server" : "");
    int states = 0;
    int differing = 0;
    auto check = [&](const QString &state) {
        flushPaints(counter);
        const QImage fresh = w->grab().toImage();
        const QImage stored = screen::shown(w);
        const screen::Difference store = screen::compare(stored, fresh);
        screen::Difference server;
        if (x11)
            server = screen::compare(w->screen()->grabWindow(w->winId()).toImage(), fresh);
        ++states;
        differing += stored.isNull() || store.pixels != 0 || server.pixels != 0;
        std::printf("%-22s %-50s %s\n", qPrintable(state),
                    stored.isNull() ? "(not an image)" : qPrintable(verdict(store)), x11 ? qPrintable(verdict(server)) : "");
    };

    walkAttempt(*w, counter, check);
    w->DelayTimer_Action();
    flushPaints(counter);
    if (QDialog *report = w->report())
        report->accept();
    // Something renders the window before the new attempt's first paint.
    w->grab();
    stopTimers(*w);
    tick(*w, counter);
    check(QStringLiteral("next attempt"));
    w->TurbineRunUpButton_Action();
    for (int t = 1; t <= 3; ++t)
        tick(*w, counter);
    check(QStringLiteral("next run-up"));
    // A render between two ticks leaves the screen as it was.
    w->grab();
    tick(*w, counter);
    check(QStringLiteral("tick after a grab"));
    delete w;
    std::printf("%d of %d states differ\n", differing, states);
    return differing ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QString mode;
    QStringList values;
    bool child = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--child"))
            child = true;
        else if (a.startsWith(QLatin1String("--")))
            mode = a;
        else
            values << a;
    }

    Corvale app(argc, argv);
    if (mode == QLatin1String("--compare")) {
        if (values.size() != 2) {
            std::fprintf(stderr, "usage: bench_window --compare DIR_A DIR_B\n");
            return 2;
        }
        return compare(values[0], values[1]);
    }
    if (mode == QLatin1String("--dump")) {
        if (values.size() != 1) {
            std::fprintf(stderr, "usage: bench_window --dump DIR\n");
            return 2;
        }
        return dump(values[0]);
    }
    if (mode == QLatin1String("--screen"))
        return screenAgainstRender();
    if (mode == QLatin1String("--idle")) {
        idle(values.isEmpty() ? 10 : std::max(1, values[0].toInt()));
        return 0;
    }
    if (!mode.isEmpty()) {
        std::fprintf(stderr, "usage: bench_window [TICKS] | --idle [SECONDS] | --dump DIR | --compare DIR_A DIR_B | --screen\n");
        return 2;
    }

    perTick(values.isEmpty() ? 40 : std::max(1, values[0].toInt()));
    if (!child && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return runScaledChild();
    return 0;
}
