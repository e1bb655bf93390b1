#include <QtTest>

#include <QPainter>
#include <QScreen>

#include "Canvas.h"
#include "LampRect.h"

namespace {

// A picture that is opaque in its middle and see-through towards its sides, like
// a meter with rounded corners.
QImage roundPicture(QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(size.width() / 4, 0, -size.width() / 4, 0), 12, 12);
    p.setBrush(QColor(255, 200, 0, 120));  // translucent
    p.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 8, -8, -8));
    return img;
}

// Shows the picture with no background of its own: what the window looked like
// before canvases painted opaquely.
class SeeThrough : public QWidget {
public:
    SeeThrough(QWidget *parent, const QImage &img) : QWidget(parent), m_img(img) {}
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPointF(0, 0), m_img);
    }
    QImage m_img;
};

QWidget *panel(QWidget *parent, const QRect &geometry, const QColor &colour)
{
    auto *w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setGeometry(geometry);
    return w;
}

// One of two identical windows: a frame holding a framed panel, a sibling that
// the picture partly covers, and the picture itself (opaque canvas or see-through).
struct Scene {
    QWidget window;
    QWidget *shown = nullptr;

    Scene(int layout, bool opaque)
    {
        window.resize(300, 220);
        QWidget *frame = panel(&window, QRect(10, 10, 280, 200), QColor(200, 220, 200));
        auto *box = new QFrame(frame);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setLineWidth(3);
        box->setGeometry(20, 20, 200, 150);
        QWidget *parent = layout == 0 ? &window : box;
        if (layout == 2)
            panel(box, QRect(30, 30, 60, 60), QColor(150, 20, 20));  // lies below the picture
        const QRect at = layout == 0 ? QRect(40, 40, 90, 70) : layout == 3 ? QRect(-15, 90, 90, 80) : QRect(50, 40, 90, 70);
        const QImage img = roundPicture(at.size());
        if (opaque) {
            auto *canvas = new BackdropCanvas(parent);
            canvas->setBackdrop(img);
            shown = canvas;
        } else {
            shown = new SeeThrough(parent, img);
        }
        shown->setGeometry(at);
    }
};

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private slots:
    // An opaque canvas over its underlay looks exactly like the picture drawn
    // over whatever lies behind it, fresh and on screen after a repaint.
    void underlayMatchesSeeThrough_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("on the window") << 0;
        QTest::newRow("inside a framed box") << 1;
        QTest::newRow("over a lower sibling") << 2;
        QTest::newRow("beyond its parent's edge") << 3;
    }
    void underlayMatchesSeeThrough()
    {
        QFETCH(int, layout);
        Scene reference(layout, false);
        Scene opaque(layout, true);
        QVERIFY(opaque.shown->testAttribute(Qt::WA_OpaquePaintEvent));
        for (Scene *s : {&reference, &opaque}) {
            s->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&s->window));
        }
        QCOMPARE(opaque.window.grab().toImage(), reference.window.grab().toImage());

        // The screen after the canvas alone has been repainted.
        opaque.shown->repaint();
        reference.shown->repaint();
        const auto onScreen = [](QWidget &w) { return w.screen()->grabWindow(w.winId()).toImage(); };
        QCOMPARE(onScreen(opaque.window), onScreen(reference.window));
    }

    // refresh() repaints only when what the canvas shows has changed.
    void refreshFollowsContentKey()
    {
        QWidget window;
        window.resize(100, 100);
        auto *canvas = new PaintCanvas(&window);
        canvas->setGeometry(10, 10, 40, 40);
        qint64 shows = 1;
        canvas->setContentKey([&shows] { return shows; });
        canvas->setPaintHandler([](PaintCanvas &c, QPainter &p) { p.fillRect(c.rect(), Qt::blue); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(canvas->paints() > 0);
        const int first = canvas->paints();

        canvas->refresh();
        QTest::qWait(20);
        QCOMPARE(canvas->paints(), first);

        shows = 2;
        canvas->refresh();
        QTRY_COMPARE(canvas->paints(), first + 1);

        // Without a key every refresh repaints.
        canvas->setContentKey({});
        canvas->refresh();
        QTRY_COMPARE(canvas->paints(), first + 2);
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
        const QImage picture = roundPicture(QSize(60, 60));
        canvas->setBackdrop([&] {
            ++calls;
            return picture;
        });
        QCOMPARE(calls, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        QCOMPARE(calls, made);
        // Reading it makes it at most once, and a new picture replaces it.
        QCOMPARE(canvas->backdrop(), picture);
        QCOMPARE(canvas->backdrop(), picture);
        QCOMPARE(calls, 1);
        canvas->setBackdrop(QImage());
        QVERIFY(canvas->backdrop().isNull());
        QCOMPARE(calls, 1);
    }

    void fillSetsOpacity_data()
    {
        QTest::addColumn<int>("fill");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("transparent") << int(PaintCanvas::Fill::Transparent) << false;
        QTest::newRow("opaque") << int(PaintCanvas::Fill::Opaque) << true;
        QTest::newRow("over underlay") << int(PaintCanvas::Fill::OverUnderlay) << true;
    }
    void fillSetsOpacity()
    {
        QFETCH(int, fill);
        QFETCH(bool, opaque);
        PaintCanvas canvas;
        canvas.setFill(PaintCanvas::Fill(fill));
        QCOMPARE(canvas.testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    }
};

QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
