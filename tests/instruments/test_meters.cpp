/*
 * Checks the meter pictures returned by Render and MeterSize for kinds 1, 2, 3, 6 and 7, which the
 * rows name as the synchroscope, the kV bar meter, the 50 Hz and 60 Hz bar meters and the tap
 * indicator, at device pixel ratios 1 and 2. Most tests read single pixels through probe::at or
 * compare two renders pixel by pixel, so they depend on exact artwork coordinates. The helpers
 * turn a clockwise angle into a point, weigh colours by luminance and box in the pixels where two
 * pictures differ. Some tests also use the meter and colour classes directly, and clear the
 * still-part cache to check that cached and fresh drawings agree.
 */
#include <QtTest>

#include "Instruments.h"
#include "MeterLayer.h"
#include "PaintCache.h"
#include "PixelProbe.h"

#include <cmath>

namespace {

// The angle runs clockwise from straight up, so 0 gives (c.x, c.y - r) and 90 gives (c.x + r,
// c.y), because image y grows downward.
QPointF polar(QPointF c, double r, double clockwiseFromTop)
{
    const double a = clockwiseFromTop * M_PI / 180.0;
    return QPointF(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
}

double luminance(QColor c)
{
    // Weighted grey level on a 0..255 scale using the common 0.299/0.587/0.114 luma weights, so
    // pure white gives 255 and pure black gives 0.
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
}

// Share of the points on a ray where `img` is clearly darker than `reference`.
double darkerShare(const QImage &img, const QImage &reference, QPointF centre, double angle, double r0, double r1)
{
    // Samples every whole unit from r0 to r1 inclusive, so 30..65 gives 36 points. A point counts
    // as darker when its luminance drops by at least 30 against the reference.
    int darker = 0, total = 0;
    for (double r = r0; r <= r1; r += 1.0) {
        const QPointF pt = polar(centre, r, angle);
        ++total;
        if (luminance(probe::at(reference, pt)) - luminance(probe::at(img, pt)) >= 30)
            ++darker;
    }
    // When r0 is greater than r1 no point is sampled, and this guard returns 0 instead of dividing
    // by zero.
    return total ? double(darker) / total : 0.0;
}

// Rectangle (in logical pixels) that holds every pixel where `a` and `b` differ.
QRect differences(const QImage &a, const QImage &b)
{
    // The box starts as a null rectangle, and uniting a null QRect with a pixel gives just that
    // pixel, so identical images return an empty box. The loops walk a's extent, so b must be at
    // least as large.
    QRect box;
    const qreal dpr = a.devicePixelRatio();
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Device pixels are divided by the ratio so the box is in logical units: at ratio 2,
            // device pixel (281, 300) lands at (140, 150).
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(int(x / dpr), int(y / dpr), 1, 1);
        }
    }
    return box;
}

// Strong blue with little red or green. The yellow bar (red 255) and the black value box (blue 0)
// both fail this test.
bool isNavy(QColor c)
{
    return c.blue() > 90 && c.red() < 60 && c.green() < 60;
}

} // namespace

class TestMeters : public QObject {
    Q_OBJECT
private slots:
    // Kinds 1, 2, 3, 6 and 7 each get a row at both ratios with the logical size they should
    // report.
    void sizes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<QSize>("size");
        for (qreal dpr : {1.0, 2.0}) {
            const QString r = dpr == 1.0 ? " @1" : " @2";
            QTest::newRow(qPrintable("synchroscope" + r)) << 1 << dpr << QSize(210, 210);
            QTest::newRow(qPrintable("kV" + r)) << 2 << dpr << QSize(50, 165);
            QTest::newRow(qPrintable("Hz 50" + r)) << 3 << dpr << QSize(50, 165);
            QTest::newRow(qPrintable("tap" + r)) << 6 << dpr << QSize(140, 125);
            QTest::newRow(qPrintable("Hz 60" + r)) << 7 << dpr << QSize(50, 165);
        }
    }
    void sizes()
    {
        QFETCH(int, kind);
        QFETCH(qreal, dpr);
        QFETCH(QSize, size);
        // Value 0 only feeds the drawing; what is checked is the size, the ratio and the opacity.
        const QImage img = Render(kind, 0.0, dpr);
        QVERIFY(!img.isNull());
        // The backing store holds size times ratio device pixels, so 210 x 210 at ratio 2 is 420 x
        // 420. deviceIndependentSize reports the logical size back.
        QCOMPARE(img.size(), size * dpr);
        QCOMPARE(img.devicePixelRatio(), dpr);
        QCOMPARE(img.deviceIndependentSize().toSize(), size);
        QCOMPARE(MeterSize(kind), size);
        // Opaque over its whole size: the window shows it without what lies behind.
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        // Converting to ARGB32 first makes qAlpha meaningful whatever format Render returns. Every
        // device pixel must be fully opaque.
        for (int y = 0; y < argb.height(); ++y) {
            for (int x = 0; x < argb.width(); ++x)
                QVERIFY2(qAlpha(argb.pixel(x, y)) == 255, qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
        }
    }

    void noPictureForOtherKinds_data()
    {
        QTest::addColumn<int>("kind");
        // The rows cover gaps between valid kinds, negatives and the int minimum. Each must yield
        // a null image and an empty size rather than some other meter.
        for (int kind : {0, 4, 5, 8, -1, 100, std::numeric_limits<int>::min()})
            QTest::newRow(qPrintable(QString::number(kind))) << kind;
    }
    void noPictureForOtherKinds()
    {
        QFETCH(int, kind);
        // Each value, including a negative one, must still give no picture, so the kind alone
        // decides.
        for (double value : {0.0, 50.0, -1.0})
            QVERIFY(Render(kind, value).isNull());
        QVERIFY(MeterSize(kind).isEmpty());
    }

    // The needle stands at the value, clockwise from the top; a value beyond the
    // scale puts it at the scale's end. Compared with the picture whose needle is
    // somewhere else, the ray toward the value is dark and the rays beside it not.
    void needleDirection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("reference"); // a value whose needle lies far away
        QTest::addColumn<double>("angle");
        QTest::addColumn<qreal>("dpr");
        // Each reference value lies half a turn from the tested one, so its needle is nowhere near
        // the ray being sampled.
        QTest::newRow("scope 0") << 1 << 0.0 << 180.0 << 0.0 << 1.0;
        QTest::newRow("scope 90") << 1 << 90.0 << 270.0 << 90.0 << 1.0;
        QTest::newRow("scope 180") << 1 << 180.0 << 0.0 << 180.0 << 1.0;
        QTest::newRow("scope 270") << 1 << 270.0 << 90.0 << 270.0 << 1.0;
        // 360 puts the needle back at the top, the same direction as 0, which is why the angle
        // column holds 0.
        QTest::newRow("scope 360") << 1 << 360.0 << 180.0 << 0.0 << 1.0;
        QTest::newRow("scope 45 @2") << 1 << 45.0 << 225.0 << 45.0 << 2.0;
        // Values past either end of the 0..360 scale are expected to pin the needle at an end. On
        // this full circle both ends are the top.
        QTest::newRow("scope beyond end") << 1 << 400.0 << 180.0 << 0.0 << 1.0;
        QTest::newRow("scope below start") << 1 << -30.0 << 180.0 << 0.0 << 1.0;
        // Tap positions 1..13 span -120 to 120 degrees, 20 degrees per step, with position 7 at
        // the top. Position 4 gives (4 - 7) x 20 = -60.
        QTest::newRow("tap 1") << 6 << 1.0 << 13.0 << -120.0 << 1.0;
        QTest::newRow("tap 7") << 6 << 7.0 << 1.0 << 0.0 << 1.0;
        QTest::newRow("tap 13") << 6 << 13.0 << 1.0 << 120.0 << 1.0;
        QTest::newRow("tap 4 @2") << 6 << 4.0 << 10.0 << -60.0 << 2.0;
        // Tap values 0 and 20 lie outside 1..13 and are expected at the nearer end, -120 or 120.
        QTest::newRow("tap below scale") << 6 << 0.0 << 13.0 << -120.0 << 1.0;
        QTest::newRow("tap above scale") << 6 << 20.0 << 1.0 << 120.0 << 1.0;
    }
    void needleDirection()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(double, reference);
        QFETCH(double, angle);
        QFETCH(qreal, dpr);
        const QImage img = Render(kind, value, dpr);
        const QImage ref = Render(kind, reference, dpr);
        // The needle pivot differs per kind: the centre of the 210 x 210 synchroscope, or (70, 70)
        // on the 140-wide tap picture.
        const QPointF centre = kind == 1 ? QPointF(105, 105) : QPointF(70, 70);
        // Rays are sampled only from r0 to r1 units out from the pivot, with the stretch chosen
        // per kind.
        const double r0 = kind == 1 ? 30 : 14, r1 = kind == 1 ? 65 : 35;
        const double on = darkerShare(img, ref, centre, angle, r0, r1);
        QVERIFY2(on >= 0.8, qPrintable(QStringLiteral("needle covers %1 of its ray").arg(on)));
        // The rays a quarter turn either side must show no darkening at all. This fails if the
        // needle is drawn at the wrong angle or if the pictures differ elsewhere along those rays.
        QCOMPARE(darkerShare(img, ref, centre, angle + 90, r0, r1), 0.0);
        QCOMPARE(darkerShare(img, ref, centre, angle - 90, r0, r1), 0.0);
    }

    // The bar meters' pointer stands at the value's height: bottom of the bar
    // (y 130) is the scale's low end, top (y 30) its high end.
    void barPointer_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("y");
        // The kV rows imply a 215..245 scale over y 130..30, which is 100 pixels for 30 kV. So 230
        // sits halfway at y 80, and values outside the scale clamp to its ends.
        QTest::newRow("kV 230") << 2 << 230.0 << 80.0;
        QTest::newRow("kV 215") << 2 << 215.0 << 130.0;
        QTest::newRow("kV 245") << 2 << 245.0 << 30.0;
        QTest::newRow("kV 0 below scale") << 2 << 0.0 << 130.0;
        QTest::newRow("kV 300 above scale") << 2 << 300.0 << 30.0;
        QTest::newRow("Hz50 50") << 3 << 50.0 << 80.0;
        // Likewise the 50 Hz rows give 25 pixels per 0.5 Hz, so 49.5 sits 25 below the middle, at
        // y 105.
        QTest::newRow("Hz50 49.5") << 3 << 49.5 << 105.0;
        QTest::newRow("Hz50 0") << 3 << 0.0 << 130.0;
        QTest::newRow("Hz60 60") << 7 << 60.0 << 80.0;
        QTest::newRow("Hz60 61") << 7 << 61.0 << 30.0;
        // A NaN value is expected to rest the pointer at the bottom, like a value below the scale.
        QTest::newRow("Hz60 NaN") << 7 << std::nan("") << 130.0;
    }
    void barPointer()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(double, y);
        for (qreal dpr : {1.0, 2.0}) {
            const QImage img = Render(kind, value, dpr);
            // The pointer is sampled in column 33, and the pixel at the value's height must be
            // navy at both ratios.
            QVERIFY2(isNavy(probe::at(img, QPointF(33, y))), qPrintable(probe::describe(probe::at(img, QPointF(33, y)))));
            // Points twelve units above and below must not be navy, so a pointer drawn far too
            // tall, or a column that is navy all along, fails.
            QVERIFY(!isNavy(probe::at(img, QPointF(33, y - 12))));
            QVERIFY(!isNavy(probe::at(img, QPointF(33, y + 12))));
        }
    }

    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // formatValue takes the decimal count as a string. With "2" it rounds to two places, so
        // 229.996 becomes 230.00 and -3.456 becomes -3.46.
        QTest::newRow("50") << 50.0 << "50.00";
        QTest::newRow("0") << 0.0 << "0.00";
        QTest::newRow("kV") << 231.4 << "231.40";
        QTest::newRow("rounds") << 229.996 << "230.00";
        QTest::newRow("negative") << -3.456 << "-3.46";
        // 2987.4 / 60 is about 49.79, an input computed at run time rather than written as a
        // literal.
        QTest::newRow("Hz") << 2987.4 / 60 << "49.79";
    }
    void valueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(meter::BaseChart::formatValue(value, QStringLiteral("2")), text);
    }

    // Beyond the scale the pointer rests at the end, but the value box still tells
    // the real value: the two pictures differ in the value box alone.
    void valueBoxShowsRealValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        // Each pair holds one value outside the scale and the scale end it clamps to. The pointers
        // therefore match, and only the printed number may differ.
        QTest::newRow("kV below") << 2 << 0.0 << 215.0;
        QTest::newRow("kV above") << 2 << 300.0 << 245.0;
        QTest::newRow("Hz below") << 3 << 0.0 << 49.0;
    }
    void valueBoxShowsRealValue()
    {
        QFETCH(int, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        const QRect diff = differences(Render(kind, a), Render(kind, b));
        QVERIFY(!diff.isEmpty());
        // Every difference must lie at logical y 140 or below on the 165-high picture, which is
        // the band the colours test reads as the black value box.
        QVERIFY2(diff.top() >= 140, qPrintable(QStringLiteral("differences reach up to y %1").arg(diff.top())));
    }

    // The 50 Hz and 60 Hz meters differ only in their scale labels (left of the
    // bar) and the value box.
    void hzMetersDifferInScaleOnly()
    {
        // Both Hz meters are drawn at their nominal value, so their pointers sit at the same
        // height. The pixel loop needs the two renders to have the same size.
        const QImage a = Render(3, 50.0), b = Render(7, 60.0);
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y))
                    QVERIFY2(x < 25 || y >= 140, qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
            }
        }
        // There must also be some difference left of x 25, so the scale labels really change
        // between the two kinds.
        QVERIFY(differences(a, b).left() < 25);
    }

    void colours()
    {
        const QImage scope = Render(1, 90.0);
        // Corner (0, 0) lies outside the rounded frame and must be near white.
        QVERIFY(probe::near(probe::at(scope, QPointF(0, 0)), QColor(255, 255, 255), 2)); // rounded frame, outside
        // A point on the 82.5-unit ring at 7.5 degrees must be pale green (0x99FF99), within 3.
        const QColor zone = probe::at(scope, polar(QPointF(105, 105), 82.5, 7.5));
        QVERIFY2(probe::near(zone, QColor(0x99, 0xFF, 0x99), 3), qPrintable(probe::describe(zone)));
        const QColor face = probe::at(scope, QPointF(105, 60));
        QVERIFY2(face.blue() > face.red() + 30, qPrintable(probe::describe(face))); // blue-violet metal

        const QImage tap = Render(6, 7.0);
        QVERIFY(probe::near(probe::at(tap, QPointF(0, 0)), QColor(255, 255, 255), 2));
        const QColor silver = probe::at(tap, QPointF(60, 85));
        // Silver means a grey whose red and blue are within 8 of each other, with red brighter
        // than 150.
        QVERIFY2(std::abs(silver.red() - silver.blue()) < 8 && silver.red() > 150, qPrintable(probe::describe(silver)));

        const QImage kv = Render(2, 230.0);
        const QColor bar = probe::at(kv, QPointF(36, 60));
        QVERIFY2(probe::near(bar, QColor(0xFF, 0xFF, 0x66), 4), qPrintable(probe::describe(bar)));
        // Counts the pixels in the top 25 rows that are near 0x9999FF, and the pixels in rows
        // 140..164 that are exactly black. Each count only has to pass a threshold, so text drawn
        // over these bands does not break the test.
        int titleGround = 0, valueGround = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 50; ++x)
                titleGround += probe::near(kv.pixelColor(x, y), QColor(0x99, 0x99, 0xFF), 1);
        for (int y = 140; y < 165; ++y)
            for (int x = 0; x < 50; ++x)
                valueGround += kv.pixelColor(x, y) == QColor(0, 0, 0);
        QVERIFY2(titleGround > 40, qPrintable(QString::number(titleGround)));
        QVERIFY2(valueGround > 60, qPrintable(QString::number(valueGround)));
    }

    void equalArgumentsGiveEqualImages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::newRow("scope") << 1 << 123.4;
        QTest::newRow("kV") << 2 << 231.7;
        QTest::newRow("Hz50") << 3 << 50.02;
        QTest::newRow("tap") << 6 << 9.0;
        QTest::newRow("Hz60") << 7 << 59.9;
    }
    void equalArgumentsGiveEqualImages()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        for (qreal dpr : {1.0, 2.0}) {
            const QImage a = Render(kind, value, dpr);
            const QImage b = Render(kind, value, dpr);
            QCOMPARE(a, b);
            // The still part kept from an earlier value does not carry that value.
            instruments_detail::clearStillCache();
            // After the cache is cleared, the still parts are drawn anew, and the result must
            // match the earlier render.
            const QImage cold = Render(kind, value, dpr);
            QCOMPARE(cold, a);
            instruments_detail::clearStillCache();
            // The cache is primed with a different value; rendering the original value afterwards
            // must not carry over anything from that other value.
            Render(kind, value + 3.3, dpr);
            QCOMPARE(Render(kind, value, dpr), a);
        }
    }

    // Kept still parts plus drawn moving parts give what drawing everything at once gives.
    void splitDrawingMatchesWholeDrawing()
    {
        // Builds by hand a kV meter at 233.3 with the same size, scale, zone, pointer and texts.
        // The test expects it to equal Render(2, 233.3) pixel for pixel.
        meter::LinearMeter m(50, 165, meter::silverColor(90), 0x000000, -2);
        m.setMeter(25, 30, 15, 100, meter::Left, false);
        m.setScale(215, 245, 5);
        m.addZone(215, 245, 0xFFFF66);
        m.addPointer(233.3, 0x000080);
        m.addText(25, 5, QStringLiteral("kV"), QStringLiteral("arialbd.ttf"), 8, 0x000088, meter::TopCenter)
            ->setBackground(0x9999FF, -1, 0);
        meter::TextBox *box = m.addText(25, 160, QStringLiteral("233.30"), QStringLiteral("arial.ttf"), 8, 0xFFFFFF,
                                        meter::BottomCenter);
        box->setBackground(0x000000, 0x000000, -1);
        // The value box is marked moving, so it is drawn with the moving parts instead of being
        // kept.
        box->markMoving();
        QCOMPARE(Render(2, 233.3), m.makeChartPicture());
    }

    void colourCodes_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QColor>("colour");
        // Codes are 0xAARRGGBB with the top byte as transparency, so alpha is 255 minus that byte:
        // 0x40 gives 0xBF, and 0xFF gives a fully invisible colour.
        QTest::newRow("opaque") << qint64(0x9999FF) << QColor(0x99, 0x99, 0xFF, 255);
        QTest::newRow("quarter clear") << qint64(0x40333399) << QColor(0x33, 0x33, 0x99, 0xBF);
        QTest::newRow("invisible") << qint64(0xFF000000LL) << QColor(0, 0, 0, 0);
        // 0xFFFF0002 and 0xFFFF0000 are expected to resolve to opaque black and opaque white, not
        // to invisible colours.
        QTest::newRow("text colour") << qint64(0xFFFF0002LL) << QColor(0, 0, 0, 255);
        QTest::newRow("background colour") << qint64(0xFFFF0000LL) << QColor(255, 255, 255, 255);
    }
    void colourCodes()
    {
        QFETCH(qint64, code);
        QFETCH(QColor, colour);
        const meter::Colour c(code);
        QCOMPARE(c.solid(), colour);
        QVERIFY(!c.isDefault());
        // Visibility follows the resolved alpha, so only the 0xFF000000 row reports invisible.
        QCOMPARE(c.isVisible(), colour.alpha() > 0);
    }

    void defaultEdgeTakesTheFill()
    {
        // -1 marks the default colour, the only code here for which isDefault is true.
        const meter::Colour edge(-1);
        QVERIFY(edge.isDefault());
        // A default edge takes the fill colour, while an explicit edge, even black 0x000000, is
        // kept.
        QCOMPARE(edge.edgeFor(meter::Colour(0x6666FF)), QColor(0x66, 0x66, 0xFF));
        QCOMPARE(meter::Colour(0x000000).edgeFor(meter::Colour(0x6666FF)), QColor(0, 0, 0));
    }

    // The settings window's preview is the synchroscope at 0, filling any canvas.
    void pointerPreview()
    {
        const QImage atSize = probe::paintInto(QSize(210, 210), 1.0, [](QPainter &p) {
            PaintPointerScopePreview(p, QRectF(0, 0, 210, 210));
        });
        // At 210 x 210 and ratio 1 the preview must equal Render(1, 0.0) once both are in the same
        // format.
        QCOMPARE(atSize, Render(1, 0.0).convertToFormat(atSize.format()));

        for (qreal dpr : {1.0, 2.0}) {
            const QImage small = probe::paintInto(QSize(100, 100), dpr, [](QPainter &p) {
                PaintPointerScopePreview(p, QRectF(0, 0, 100, 100));
            });
            // On a 100 x 100 canvas the corners stay white, which shows the picture is scaled to
            // fill the canvas.
            QVERIFY(probe::near(probe::at(small, QPointF(0.2, 0.2)), QColor(255, 255, 255), 2));
            QVERIFY(probe::near(probe::at(small, QPointF(99.8, 99.8)), QColor(255, 255, 255), 2));
            const QColor hub = probe::at(small, QPointF(50.5, 51.5));
            // The hub near the centre must be dark, with luminance under 110.
            QVERIFY2(luminance(hub) < 110, qPrintable(probe::describe(hub)));
            // The zone ring, scaled down: green at 82.5 / 210 of the size from the centre.
            const QColor zone = probe::at(small, polar(QPointF(50, 50), 82.5 * 100 / 210, 97.5));
            // Green must clearly exceed red at 82.5 x 100 / 210 units out, about 39.3, at 97.5
            // degrees.
            QVERIFY2(zone.green() > zone.red() + 40, qPrintable(probe::describe(zone)));
        }
    }
};

QTEST_MAIN(TestMeters)
#include "test_meters.moc"
