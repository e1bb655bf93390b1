/*
 * Checks PaintSchematic, which draws a diagram whose two breakers, 52G and 41E, change colour with
 * the schematic value 0, 1 or 2. Each test renders through diagram and samples artwork points
 * mapped onto the canvas, so the artwork coordinates here must follow the drawing. Values outside
 * 0..2 are expected to leave the canvas untouched.
 */
#include <QtTest>

#include "Instruments.h"
#include "PixelProbe.h"

namespace {

// Artwork size in units. mapArt scales these onto whatever target is given, so at 307 x 537 one
// unit is about 0.38 pixels wide and 0.41 tall.
const QSizeF kArt(807, 1303);
const QColor kOpen(35, 246, 31);
const QColor kClosed(235, 0, 14);
const QColor kBackground(230, 230, 230);

// Breaker parts in artwork units. 52G on the main conductor (x 565..572) between
// y 344 and 468: cross on top, pivot dot below. 41E on the excitation branch
// (x 188..195) between y 949 and 1073: pivot dot on top, cross below.
const QPointF kGenPivot(568.5, 452), kGenCross(568.5, 362), kGenBladeMiddle(568.5, 407);
const QPointF kFieldPivot(191.5, 965), kFieldCross(191.5, 1057), kFieldBladeMiddle(191.5, 1011);

// The default canvas is 307 x 537 at ratio 1, and the diagram is painted onto the whole canvas.
QImage diagram(std::int64_t schematic, QSize size = QSize(307, 537), qreal dpr = 1.0)
{
    return probe::paintInto(size, dpr, [&](QPainter &p) { PaintSchematic(p, QRectF(QPointF(0, 0), size), schematic); });
}

} // namespace

class TestSchematic : public QObject {
    Q_OBJECT
private slots:
    void breakerColours_data()
    {
        QTest::addColumn<qint64>("schematic");
        QTest::addColumn<bool>("genClosed");
        QTest::addColumn<bool>("fieldClosed");
        // Value 1 closes only the field breaker 41E, and value 2 closes both. No row has 52G
        // closed with 41E open.
        QTest::newRow("0 both open") << qint64(0) << false << false;
        QTest::newRow("1 field closed") << qint64(1) << false << true;
        QTest::newRow("2 both closed") << qint64(2) << true << true;
    }
    void breakerColours()
    {
        QFETCH(qint64, schematic);
        QFETCH(bool, genClosed);
        QFETCH(bool, fieldClosed);
        for (qreal dpr : {1.0, 2.0}) {
            const QImage img = diagram(schematic, QSize(307, 537), dpr);
            const QRectF target(0, 0, 307, 537);
            auto sample = [&](QPointF art) { return probe::at(img, probe::mapArt(art, kArt, target)); };
            auto check = [&](QPointF art, QColor want, const char *what) {
                const QColor c = sample(art);
                QVERIFY2(probe::near(c, want, 12), qPrintable(QStringLiteral("%1 @%2: %3").arg(what).arg(dpr).arg(
                                                                    probe::describe(c))));
            };
            // Pivot and contact are green when open and red when closed, within 12 per channel.
            check(kGenPivot, genClosed ? kClosed : kOpen, "52G pivot");
            check(kGenCross, genClosed ? kClosed : kOpen, "52G contact");
            // A closed blade runs along the conductor; an open one swings away from it.
            check(kGenBladeMiddle, genClosed ? kClosed : kBackground, "52G blade");
            check(kFieldPivot, fieldClosed ? kClosed : kOpen, "41E pivot");
            check(kFieldCross, fieldClosed ? kClosed : kOpen, "41E contact");
            check(kFieldBladeMiddle, fieldClosed ? kClosed : kBackground, "41E blade");
        }
    }

    void drawing()
    {
        const QImage img = diagram(0);
        const QRectF target(0, 0, 307, 537);
        auto sample = [&](QPointF art) { return probe::at(img, probe::mapArt(art, kArt, target)); };
        QCOMPARE(sample(QPointF(2, 2)), kBackground);
        QCOMPARE(sample(QPointF(804, 1300)), kBackground);
        // The bus must be black within 10, while the thinner conductors get a looser tolerance of
        // 40.
        QVERIFY(probe::near(sample(QPointF(568, 67)), Qt::black, 10));    // bus
        QVERIFY(probe::near(sample(QPointF(568.5, 200)), Qt::black, 40)); // main conductor
        QVERIFY(probe::near(sample(QPointF(380, 528.5)), Qt::black, 40)); // junction
        QVERIFY(probe::near(sample(QPointF(300, 1228.5)), Qt::black, 40)); // bottom run to the field winding
        // Exact black is expected on the conductor to the generator.
        QCOMPARE(sample(QPointF(569, 1000)), Qt::black);                    // conductor to the generator
    }

    // Whatever the canvas size, the diagram fills it.
    void fillsAnySize()
    {
        const QSize size(400, 300);
        const QImage img = diagram(1, size);
        const QRectF target(QPointF(0, 0), size);
        auto sample = [&](QPointF art) { return probe::at(img, probe::mapArt(art, kArt, target)); };
        QCOMPARE(sample(QPointF(2, 2)), kBackground);
        QCOMPARE(sample(QPointF(804, 1300)), kBackground);
        QVERIFY(probe::near(sample(QPointF(568, 67)), Qt::black, 10));
        // The closed 41E pivot still reads red on a 400 x 300 canvas, whose proportions differ
        // from the artwork's, so the diagram stretches to the target.
        QVERIFY(probe::near(sample(kFieldPivot), kClosed, 12));
    }

    void otherValuesDrawNothing()
    {
        // An empty paint gives the canvas as probe::paintInto leaves it, which is the reference
        // for values -1, 3 and 100.
        const QImage untouched = probe::paintInto(QSize(307, 537), 1.0, [](QPainter &) {});
        for (std::int64_t value : {std::int64_t(-1), std::int64_t(3), std::int64_t(100)})
            QCOMPARE(diagram(value), untouched);
    }

    void equalArgumentsGiveEqualImages()
    {
        for (std::int64_t value : {0, 1, 2})
            QCOMPARE(diagram(value, QSize(307, 537), 2.0), diagram(value, QSize(307, 537), 2.0));
        // Neighbouring values must give different pictures, so the value really reaches the
        // drawing.
        QVERIFY(diagram(0) != diagram(1));
        QVERIFY(diagram(1) != diagram(2));
    }
};

QTEST_MAIN(TestSchematic)
#include "test_schematic.moc"
