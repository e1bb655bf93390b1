// Start-up time: from process start to the first window on screen, for the real program
// window and, as a reference, a bare QMainWindow of the same size with File and Help menus.
//
//   bench_startup [RUNS] [--http]
//
// Starts itself RUNS times (default 15) per kind, the kinds interleaved, and prints the
// median and minimum wall time per kind and their ratio real/bare. A child writes one
// line as soon as its window is exposed and has painted its first frame, and leaves at
// once; the time runs from QProcess::start to reading that line.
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

// Writes the line the parent waits for once the window has handled its first Expose
// (its first frame is painted while handling it), then ends the process at once.
class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose && static_cast<QWindow *>(o)->isExposed())
            QMetaObject::invokeMethod(this, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            }, Qt::QueuedConnection);
        return false;
    }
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

// Milliseconds from starting a child to its line, or a negative value on failure.
double timeChild(const QString &kind, bool https)
{
    QProcess p;
    QStringList args{QStringLiteral("--child"), kind};
    if (!https)
        args << QStringLiteral("--http");
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), args);
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(30000))
            return -1;
    }
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (!p.readLine().startsWith("shown"))
        return -1;
    p.waitForFinished(10000);
    return ms;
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
    std::vector<double> ms[2];
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < 2; ++k) {
            const int kind = (r % 2) ? 1 - k : k;  // alternate which kind goes first
            const double t = timeChild(QLatin1String(kinds[kind]), https);
            if (t < 0) {
                std::fprintf(stderr, "bench_startup: the %s child showed no window\n", kinds[kind]);
                return 1;
            }
            ms[kind].push_back(t);
        }
    }

    std::printf("Start-up to the first exposed window, %d runs per kind, platform %s, feed %s\n", runs,
                qgetenv("QT_QPA_PLATFORM").constData(), https ? "https://127.0.0.1:9" : "http://127.0.0.1:9");
    double median[2];
    for (int k = 0; k < 2; ++k) {
        std::sort(ms[k].begin(), ms[k].end());
        const std::size_t n = ms[k].size();
        median[k] = n % 2 ? ms[k][n / 2] : (ms[k][n / 2 - 1] + ms[k][n / 2]) / 2;
        std::printf("%-22s median %8.1f ms   min %8.1f ms\n",
                    k == 0 ? "real window:" : "bare QMainWindow:", median[k], ms[k].front());
    }
    std::printf("ratio real/bare: median %.2f, min %.2f\n", median[0] / median[1], ms[0].front() / ms[1].front());
    return 0;
}
