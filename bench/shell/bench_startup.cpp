// Start-up time: from process start to the first window on screen, for the real program
// window and, as a reference, a bare QMainWindow of the same size with File and Help menus.
//
//   bench_startup [RUNS] [--http]
//
// Starts itself RUNS times (default 15) per kind, the kinds interleaved, and prints the
// median and minimum wall time per kind and their ratio real/bare, twice: to the first
// mapped window (its first Expose arrives) and to its first frame painted (that Expose
// handled). A child writes a line at each of the two moments and then leaves at once;
// the times run from QProcess::start to reading each line.
//
// The real window is built as the program builds it, except that its update check goes
// to a closed port on this machine, so no name is looked up on the network. By default
// that is https://127.0.0.1:9: the TLS backend is then loaded as in production, whose
// feed is https (a production start would also resolve the maker's host name).
// --http uses http://127.0.0.1:9 instead and leaves TLS out.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (xcb under xvfb-run works too).
#include "Corvale.h"
#include "MainWindow.h"
#include "MainWindowDesign.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QProcess>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Writes "mapped" as the window's first Expose arrives (the window system shows
// it), and "painted" once the window has handled it (its first frame is painted
// while handling it), then ends the process at once.
class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && static_cast<QWindow *>(o)->isExposed() && !m_seen) {
            m_seen = true;
            std::fputs("mapped\n", stdout);
            std::fflush(stdout);
            QMetaObject::invokeMethod(this, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void showWatched(QWidget &w, ExposeWatch &watch)
{
    w.winId();  // makes the platform window, so the watch sees its first Expose
    w.windowHandle()->installEventFilter(&watch);
    w.show();
}

int child(int argc, char **argv, const QString &kind, bool https)
{
    ExposeWatch watch;
    if (kind == QLatin1String("real")) {
        Corvale app(argc, argv);
        const QUrl feed(https ? QStringLiteral("https://127.0.0.1:9") : QStringLiteral("http://127.0.0.1:9"));
        auto *w = new MainWindow(*App(), SystemRandomFactory(), App()->SystemRandom(), feed);
        showWatched(*w, watch);
        return app.exec();
    }
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    w.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    w.setCentralWidget(new QWidget);
    w.setFixedSize(MainWindowWidth, MainWindowHeight + w.menuBar()->sizeHint().height());
    showWatched(w, watch);
    return app.exec();
}

struct Times {
    double mapped = -1, painted = -1;  // ms from the start of the child
};

// Milliseconds from starting a child to its two lines; negative on failure.
Times timeChild(const QString &kind, bool https)
{
    QProcess p;
    QStringList args{QStringLiteral("--child"), kind};
    if (!https)
        args << QStringLiteral("--http");
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), args);
    Times times;
    for (double *at : {&times.mapped, &times.painted}) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(30000))
                return Times{};
        }
        *at = static_cast<double>(t.nsecsElapsed()) / 1e6;
        p.readLine();
    }
    p.waitForFinished(10000);
    return times;
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    bool https = true;
    int runs = 15;
    QString childKind;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--http")
            https = false;
        else if (a == "--https")
            https = true;
        else if (a == "--child" && i + 1 < argc)
            childKind = QString::fromLatin1(argv[++i]);
        else
            runs = std::max(1, a.toInt());
    }
    if (!childKind.isEmpty())
        return child(argc, argv, childKind, https);

    QCoreApplication app(argc, argv);
    const char *kinds[] = {"real", "bare"};
    std::vector<double> mapped[2], painted[2];
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < 2; ++k) {
            const int kind = (r % 2) ? 1 - k : k;  // alternate which kind goes first
            const Times t = timeChild(QLatin1String(kinds[kind]), https);
            if (t.painted < 0) {
                std::fprintf(stderr, "bench_startup: the %s child showed no window\n", kinds[kind]);
                return 1;
            }
            mapped[kind].push_back(t.mapped);
            painted[kind].push_back(t.painted);
        }
    }

    std::printf("Start-up, %d runs per kind, platform %s, feed %s\n", runs, qgetenv("QT_QPA_PLATFORM").constData(),
                https ? "https://127.0.0.1:9" : "http://127.0.0.1:9");
    for (const auto &[what, ms] : {std::pair{"to the first mapped window", mapped},
                                   std::pair{"to its first frame painted", painted}}) {
        std::printf("%s:\n", what);
        for (int k = 0; k < 2; ++k)
            std::printf("  %-20s median %8.1f ms   min %8.1f ms\n", k == 0 ? "real window" : "bare QMainWindow",
                        medianOf(ms[k]), *std::min_element(ms[k].begin(), ms[k].end()));
        std::printf("  ratio real/bare: median %.2f, min %.2f\n", medianOf(ms[0]) / medianOf(ms[1]),
                    *std::min_element(ms[0].begin(), ms[0].end()) / *std::min_element(ms[1].begin(), ms[1].end()));
    }
    return 0;
}
