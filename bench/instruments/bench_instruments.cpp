// Timings of the instrument drawing: each meter picture, and one tick's repaint of
// every instrument on show, at device pixel ratios 1 and 2.
//
//   bench_instruments [iterations]
//
// Targets: each Render under 0.15 ms; a full tick repaint under 2 ms at ratio 1
// and under 5 ms at ratio 2.
#include "Instruments.h"
#include "PaintCache.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Mean time of one call of `fn`, in milliseconds, after a few warm-up calls.
double timeMs(int iterations, const std::function<void(int)> &fn)
{
    for (int i = 0; i < 5; ++i)
        fn(i);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < iterations; ++i)
        fn(i);
    return static_cast<double>(t.nsecsElapsed()) / 1e6 / iterations;
}

QImage backingStore(int w, int h, qreal dpr)
{
    QImage img(static_cast<int>(w * dpr), static_cast<int>(h * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(236, 236, 236));
    return img;
}

// What one 500 ms tick at full speed asks of the instruments, with the 36-LED ring on
// show: ten meter pictures (the generator meters three times over), each set on its
// canvas and painted there, the ring, the bezel with its five digits, and the diagram.
struct TickScene {
    qreal dpr;
    QImage out, gauges[6], ring, readout, diagram;
    explicit TickScene(qreal d)
        : dpr(d), out(backingStore(210, 210, d)), ring(backingStore(210, 210, d)),
          readout(backingStore(270, 161, d)), diagram(backingStore(307, 537, d))
    {
        for (int i = 0; i < 6; ++i)
            gauges[i] = i == 5 ? backingStore(145, 130, d) : backingStore(65, 165, d);
    }

    void run(int tick)
    {
        const double wobble = (tick % 50) * 0.013;
        QImage pics[6];
        QImage scope = Render(SynchroscopeMeter, (tick * 7) % 360, dpr);
        for (int again = 0; again < 3; ++again) {
            pics[1] = Render(KvMeter, 231.2 + wobble + again, dpr);
            pics[3] = Render(HzMeter50, 49.9 + wobble, dpr);
        }
        pics[0] = Render(KvMeter, 230.0 - wobble, dpr);
        pics[2] = Render(HzMeter50, 50.0 + wobble, dpr);
        pics[5] = Render(TapPosMeter, 1 + tick % 13, dpr);

        {
            QPainter p(&out);
            p.drawImage(0, 0, scope);
        }
        for (int i : {0, 1, 2, 3, 5}) {
            QPainter p(&gauges[i]);
            p.fillRect(QRectF(QPointF(0, 0), gauges[i].deviceIndependentSize()), QColor(236, 236, 236));
            p.drawImage(0, 0, pics[i]);
        }
        {
            QPainter p(&ring);
            PaintLed36(p, QRectF(0, 0, 210, 210), 1 + tick % 36);
        }
        {
            QPainter p(&readout);
            PaintBezel(p, QRectF(0, 0, 270, 161));
            const double PV = 2990.0 + wobble * 10;
            for (int i = 0; i < 5; ++i)
                PaintDigit(p, QRectF(42 + 37 * i, 46, 38, 62), i, PV);
        }
        {
            QPainter p(&diagram);
            PaintSchematic(p, QRectF(0, 0, 307, 537), 1);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    std::printf("%-26s %12s %12s\n", "", "ratio 1", "ratio 2");
    const struct {
        const char *name;
        int kind;
        double low, span;
    } kinds[] = {{"Render synchroscope", SynchroscopeMeter, 0, 360},
                 {"Render kV", KvMeter, 215, 30},
                 {"Render Hz 50", HzMeter50, 49, 2},
                 {"Render tap position", TapPosMeter, 1, 12},
                 {"Render Hz 60", HzMeter60, 59, 2}};
    double worstRender = 0;
    for (const auto &k : kinds) {
        double ms[2];
        for (int r = 0; r < 2; ++r) {
            const qreal dpr = r + 1.0;
            ms[r] = timeMs(n, [&](int i) { Render(k.kind, k.low + k.span * (i % 97) / 96.0, dpr); });
            worstRender = std::max(worstRender, ms[r]);
        }
        std::printf("%-26s %9.4f ms %9.4f ms\n", k.name, ms[0], ms[1]);
    }

    double cold[2];
    for (int r = 0; r < 2; ++r) {
        const qreal dpr = r + 1.0;
        cold[r] = timeMs(std::max(1, n / 100), [&](int i) {
            instruments_detail::clearStillCache();
            Render(SynchroscopeMeter, i, dpr);
        });
    }
    std::printf("%-26s %9.4f ms %9.4f ms   (first call, nothing kept)\n", "Render synchroscope cold", cold[0],
                cold[1]);

    double tick[2];
    for (int r = 0; r < 2; ++r) {
        TickScene scene(r + 1.0);
        tick[r] = timeMs(std::max(1, n / 10), [&](int i) { scene.run(i); });
    }
    std::printf("%-26s %9.4f ms %9.4f ms\n", "full tick repaint", tick[0], tick[1]);

    const bool ok = worstRender < 0.15 && tick[0] < 2.0 && tick[1] < 5.0;
    std::printf("\nTargets: Render < 0.15 ms (worst %.4f ms), tick < 2 ms at 1 and < 5 ms at 2: %s\n", worstRender,
                ok ? "met" : "NOT met");
    return 0;
}
