#include <QtTest>

#include <QLabel>
#include <QPainter>

#include <functional>
#include <memory>

#include "Canvas.h"
#include "LampRect.h"
#include "ScreenProbe.h"

// The tests run at whatever pixel ratio QT_SCALE_FACTOR gives; CTest runs them at
// 1 and again at fractional ratios, where a widget's edges fall inside device
// pixels. Geometry below is odd on purpose, for the same reason.

namespace {

// A picture that is opaque in its middle and see-through towards its sides, like
// a meter with rounded corners, with a translucent disc whose colour is `disc`.
QImage roundPicture(QSize size, qreal ratio, QColor disc = QColor(255, 200, 0, 120))
{
    QImage img((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    const QRectF all(QPointF(0, 0), QSizeF(size));
    p.drawRoundedRect(all.adjusted(size.width() / 4, 0, -size.width() / 4, 0), 12, 12);
    p.setBrush(disc);
    p.drawEllipse(QRectF(all.center() - QPointF(8, 8), QSizeF(16, 16)));
    return img;
}

// A picture opaque over its whole logical size, like a meter's, with a few
// lines on it; at a fractional ratio its last device row and column are only
// partly covered.
QImage solidPicture(QSize size, qreal ratio, QColor colour)
{
    QImage img(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawLine(QPointF(4, size.height() / 3.0), QPointF(size.width() - 4, size.height() / 2.0));
    return img;
}

LampRect *lamp(QWidget *parent, const QRect &geometry, const QColor &colour)
{
    auto *r = new LampRect(parent);
    r->setFillColor(colour);
    r->setGeometry(geometry);
    return r;
}

// Paints a colour that its value picks, antialiased over a rectangle that does not
// fall on device pixels, as the instruments' pictures do at fractional ratios.
void paintByValue(PaintCanvas &c, QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c.value() == 1 ? QColor(200, 30, 30) : QColor(30, 160, 60));
    p.drawRoundedRect(QRectF(c.rect()).adjusted(0.3, 0.3, -0.3, -0.3), 6, 6);
}

// Fills the whole canvas, antialiased, in a colour that its value picks: at a
// fractional ratio its edges fall inside device pixels, as those of the ring
// synchroscopes and the diagram do.
void paintWhole(PaintCanvas &c, QPainter &p)
{
    p.fillRect(QRectF(c.rect()), c.value() == 1 ? QColor(164, 164, 164) : QColor(90, 90, 200));
}

// A window in a grey frame: what each scene builds on.
struct Scene {
    QWidget window;
    QWidget *frame;
    std::function<void()> change;

    Scene()
    {
        window.resize(301, 243);
        frame = lamp(&window, QRect(9, 11, 283, 221), QColor(200, 220, 200));
    }
};

using Build = std::function<void(Scene &)>;

// An opaque canvas on the frame of `s`, painted by `paint`, showing 1.
PaintCanvas *opaqueCanvas(Scene &s, PaintCanvas::PaintFn paint)
{
    auto *c = new PaintCanvas(s.frame);
    c->setGeometry(22, 18, 65, 41);
    c->setPaintHandler(std::move(paint));
    c->setOpaque(true);
    c->setValue(1);
    return c;
}

} // namespace

Q_DECLARE_METATYPE(Build)

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // After a change of one widget, the window on screen is, pixel for pixel, a
    // fresh render of it, at any pixel ratio.
    void screenEqualsFreshRender_data()
    {
        QTest::addColumn<Build>("build");
        QTest::newRow("opaque canvas, new value") << Build([](Scene &s) {
            PaintCanvas *c = opaqueCanvas(s, paintByValue);
            s.change = [c] { c->setValue(2); };
        });
        QTest::newRow("opaque canvas, same picture again") << Build([](Scene &s) {
            PaintCanvas *c = opaqueCanvas(s, paintByValue);
            s.change = [c] { c->update(); };
        });
        QTest::newRow("opaque canvas covering its rectangle") << Build([](Scene &s) {
            PaintCanvas *c = opaqueCanvas(s, paintWhole);
            s.change = [c] { c->setValue(2); };
        });
        QTest::newRow("lamp colour") << Build([](Scene &s) {
            for (int i = 0; i < 8; ++i) {
                LampRect *l = lamp(s.frame, QRect(31 + 29 * i, 27 + i, 21 + i, 39 + i), Qt::white);
                l->setBorderWidth(i % 2);
                s.change = [l, f = s.change] {
                    if (f)
                        f();
                    l->setFillColor(QColor(255, 0, 0));
                };
            }
        });
        QTest::newRow("see-through backdrop, new picture") << Build([](Scene &s) {
            auto *c = new BackdropCanvas(s.frame);
            c->setGeometry(37, 29, 65, 83);
            c->setBackdrop([](qreal ratio) { return roundPicture(QSize(65, 83), ratio); }, QSize(65, 83));
            s.change = [c] {
                c->setBackdrop([](qreal ratio) { return roundPicture(QSize(65, 83), ratio, QColor(20, 20, 20, 200)); }, QSize(65, 83));
            };
        });
        QTest::newRow("opaque backdrop, new picture") << Build([](Scene &s) {
            auto *c = new BackdropCanvas(s.frame);
            c->setGeometry(37, 29, 65, 165);
            c->setOpaque(true);
            c->setBackdrop([](qreal ratio) { return solidPicture(QSize(50, 165), ratio, Qt::darkCyan); }, QSize(50, 165));
            s.change = [c] {
                c->setBackdrop([](qreal ratio) { return solidPicture(QSize(50, 165), ratio, Qt::darkMagenta); }, QSize(50, 165));
            };
        });
        QTest::newRow("label text") << Build([](Scene &s) {
            auto *l = new QLabel(QStringLiteral("233.2"), s.frame);
            l->setGeometry(51, 57, 51, 20);
            s.change = [l] { l->setText(QStringLiteral("48.61")); };
        });
        // What lies beneath see-through widgets changes after their first paint.
        QTest::newRow("lamp beneath a label") << Build([](Scene &s) {
            LampRect *l = lamp(s.frame, QRect(13, 21, 175, 101), QColor(16, 255, 105));
            (new QLabel(QStringLiteral("Turning gear ON"), l))->setGeometry(11, 39, 153, 21);
            s.change = [l] { l->setFillColor(QColor(255, 0, 0)); };
        });
        QTest::newRow("lamp beneath a backdrop") << Build([](Scene &s) {
            LampRect *l = lamp(s.frame, QRect(13, 21, 175, 101), QColor(16, 255, 105));
            auto *c = new BackdropCanvas(l);
            c->setGeometry(7, 9, 65, 83);
            c->setBackdrop([](qreal ratio) { return roundPicture(QSize(65, 83), ratio); }, QSize(65, 83));
            s.change = [l] { l->setFillColor(QColor(255, 0, 0)); };
        });
    }
    void screenEqualsFreshRender()
    {
        QFETCH(Build, build);
        Scene s;
        build(s);
        s.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        const screen::Difference first = screen::againstFreshRender(&s.window);
        QVERIFY2(first.pixels == 0, qPrintable(QStringLiteral("first frame: ") + first.describe()));

        s.change();
        const screen::Difference after = screen::againstFreshRender(&s.window);
        QVERIFY2(after.pixels == 0, qPrintable(QStringLiteral("after the change: ") + after.describe()));
    }

    // A canvas repaints for a new value only, and every paint draws the value
    // last given, whoever asks for it: a render between the new value and its
    // repaint does not keep the screen from showing it.
    void paintCanvasShowsItsValue()
    {
        QWidget window;
        window.resize(100, 100);
        auto *canvas = new PaintCanvas(&window);
        canvas->setGeometry(11, 13, 41, 37);
        canvas->setPaintHandler(paintByValue);
        canvas->setValue(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(canvas->paints() > 0);
        screen::settle();
        const int first = canvas->paints();

        canvas->setValue(1);
        screen::settle();
        QCOMPARE(canvas->paints(), first);

        canvas->setValue(2);
        window.grab();  // renders the canvas before its own repaint comes
        const screen::Difference d = screen::againstFreshRender(&window);
        QVERIFY2(d.pixels == 0, qPrintable(d.describe()));
        QCOMPARE(canvas->value(), qint64(2));
        const QImage shown = canvas->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(30, 160, 60));
    }

    // An opaque backdrop canvas repaints its picture alone for a new one, and
    // nothing that lies behind it.
    void opaqueBackdropRepaintsItself()
    {
        QWidget window;
        window.resize(160, 190);
        LampRect *behind = lamp(&window, QRect(7, 9, 141, 171), QColor(230, 230, 230));
        auto *canvas = new BackdropCanvas(behind);
        canvas->setGeometry(13, 11, 65, 165);
        canvas->setOpaque(true);
        canvas->setBackdrop([](qreal ratio) { return solidPicture(QSize(50, 165), ratio, Qt::darkCyan); }, QSize(50, 165));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        screen::settle();

        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } behindPaints;
        behind->installEventFilter(&behindPaints);
        canvas->setBackdrop([](qreal ratio) { return solidPicture(QSize(50, 165), ratio, Qt::darkMagenta); }, QSize(50, 165));
        screen::settle();
        QCOMPARE(behindPaints.paints, 0);
        const screen::Difference d = screen::againstFreshRender(&window);
        QVERIFY2(d.pixels == 0, qPrintable(d.describe()));
        const QImage shown = window.grab().toImage();
        const QPoint middle = QPointF(QPointF(7 + 13 + 25, 9 + 11 + 80) * window.devicePixelRatioF()).toPoint();
        QCOMPARE(shown.pixelColor(middle), QColor(Qt::darkMagenta));
    }

    // A backdrop given as a recipe is made once, when it is first needed; a
    // canvas that is not on screen makes none.
    void backdropMadeWhenNeeded_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("made");
        QTest::newRow("on screen") << true << 1;
        QTest::newRow("hidden") << false << 0;
    }
    void backdropMadeWhenNeeded()
    {
        QFETCH(bool, visible);
        QFETCH(int, made);
        QWidget window;
        window.resize(120, 120);
        auto *canvas = new BackdropCanvas(&window);
        canvas->setGeometry(10, 10, 60, 60);
        canvas->setVisible(visible);
        int calls = 0;
        const QImage picture = roundPicture(QSize(60, 60), window.devicePixelRatioF());
        canvas->setBackdrop(
            [&](qreal) {
                ++calls;
                return picture;
            },
            QSize(60, 60));
        QCOMPARE(calls, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        screen::settle();
        QCOMPARE(calls, made);
        // Reading it makes it at most once, and a new picture replaces it.
        QCOMPARE(canvas->backdrop(), picture);
        QCOMPARE(canvas->backdrop(), picture);
        QCOMPARE(calls, 1);
        canvas->setBackdrop(QImage());
        QVERIFY(canvas->backdrop().isNull());
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
