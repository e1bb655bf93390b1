/*
 * Checks the five-digit seven-segment speed readout. DigitChar picks the character for each
 * position from a value, PaintDigitGlyph draws one glyph with or without a decimal point,
 * PaintDigit draws a position from an index and a value, and PaintBezel draws the frame. readOut
 * turns the characters into a spaced string so the expected rows read like the display. Glyph and
 * bezel tests paint onto transparent canvases and sample artwork points, so they check
 * transparency outside the drawing as well as colour.
 */
#include <QtTest>

#include "Instruments.h"
#include "PixelProbe.h"

#include <cmath>
#include <limits>

namespace {

// Glyph artwork units, which mapArt scales onto the 115 x 192 and 38 x 62 canvases used below.
const QSizeF kGlyphArt(460, 769);
const QColor kLit(252, 49, 7);
const QColor kUnlit(16, 16, 16);

// Middle of each segment in glyph artwork units, a to g. The glyph fills x 54..408,
// y 52..716, its top leaning right by about 58 units.
QPointF segmentMiddle(char segment)
{
    // The top leans right by 58 units over the 664-unit glyph height (716 - 52). slant shifts x by
    // that rate for each unit above the bottom, so segment a at y 81 moves right by about 55.5.
    const double lean = 58.0 / 664.0;
    auto slant = [lean](double x, double y) { return QPointF(x + lean * (716 - y), y); };
    switch (segment) {
    case 'a': return slant(202, 81);
    case 'b': return slant(326, 232);
    case 'c': return slant(326, 536);
    case 'd': return slant(202, 687);
    case 'e': return slant(78, 536);
    case 'f': return slant(78, 232);
    // Any other character falls through to g, the middle bar.
    default: return slant(202, 384); // g
    }
}
// Centre of the decimal point, in glyph artwork units.
const QPointF kPointCentre(429.5, 685);

QImage glyphImage(QChar glyph, bool point, QSize size, qreal dpr)
{
    return probe::paintInto(
        size, dpr, [&](QPainter &p) { PaintDigitGlyph(p, QRectF(QPointF(0, 0), size), glyph, point); },
        Qt::transparent);
}

// The five glyphs shown for `PV`, left to right: '_' blank, a trailing '.' on the
// fourth for its point.
QString readOut(double PV)
{
    // Blanks become '_' so the expected strings have no runs of spaces, and positions are
    // separated by one space.
    QString s;
    for (int i = 0; i < 5; ++i) {
        const QChar c = DigitChar(PV, i);
        s += c == QLatin1Char(' ') ? QChar(QLatin1Char('_')) : c;
        // The point is appended only after a digit in the fourth position, so a blank or a minus
        // there shows no point.
        if (i == 3 && c.isDigit())
            s += QLatin1Char('.');
        if (i < 4)
            s += QLatin1Char(' ');
    }
    return s;
}

} // namespace

class TestSpeedReadout : public QObject {
    Q_OBJECT
private slots:
    void digits_data()
    {
        QTest::addColumn<double>("PV");
        QTest::addColumn<QString>("glyphs");
        // Each row reads as four whole digits and one tenth, so 3000 shows 3 0 0 0. 0.
        QTest::newRow("3000") << 3000.0 << "3 0 0 0. 0";
        QTest::newRow("3600") << 3600.0 << "3 6 0 0. 0";
        QTest::newRow("123.4") << 123.4 << "_ 1 2 3. 4";
        // The value is rounded to tenths before it is split into digits, so 34.999999 carries to
        // 35.0 and 999.99 carries to 1000.0.
        QTest::newRow("after reset") << 34.999999 << "_ _ 3 5. 0";
        QTest::newRow("35") << 35.0 << "_ _ 3 5. 0";
        QTest::newRow("5") << 5.0 << "_ _ 0 5. 0";
        QTest::newRow("0") << 0.0 << "_ _ 0 0. 0";
        QTest::newRow("150") << 150.0 << "_ 1 5 0. 0";
        QTest::newRow("-35") << -35.0 << "_ - 3 5. 0";
        QTest::newRow("-350") << -350.0 << "- 3 5 0. 0";
        QTest::newRow("carry into a new digit") << 999.99 << "1 0 0 0. 0";
        QTest::newRow("just below the carry") << 999.94 << "_ 9 9 9. 9";
        // 9999.99 rounds to 10000.0, and only the last four whole digits fit, so the leading 1 is
        // dropped. -1000 likewise has no room for its sign.
        QTest::newRow("carry at ten thousand loses the lead") << 9999.99 << "0 0 0 0. 0";
        QTest::newRow("five figures") << 12345.6 << "2 3 4 5. 6";
        QTest::newRow("minus one thousand loses the sign") << -1000.0 << "1 0 0 0. 0";
        // -0.01 rounds to zero and is shown without a minus.
        QTest::newRow("tiny negative shows zero") << -0.01 << "_ _ 0 0. 0";
        // NaN and infinity blank every position.
        QTest::newRow("not a number") << std::nan("") << "_ _ _ _ _";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "_ _ _ _ _";
    }
    void digits()
    {
        QFETCH(double, PV);
        QFETCH(QString, glyphs);
        QCOMPARE(readOut(PV), glyphs);
    }

    void otherIndexesShowNothing()
    {
        for (int index : {-1, 5, 100}) {
            // Indexes outside 0..4 give a null QChar, and PaintDigit must then leave the
            // transparent canvas exactly as it was.
            QVERIFY(DigitChar(3000, index).isNull());
            const QImage img = probe::paintInto(QSize(38, 62), 1.0,
                                                [&](QPainter &p) { PaintDigit(p, QRectF(0, 0, 38, 62), index, 3000); },
                                                Qt::transparent);
            QCOMPARE(img, probe::paintInto(QSize(38, 62), 1.0, [](QPainter &) {}, Qt::transparent));
        }
    }

    // Lit segments red-orange, unlit near black, the point only on the second set,
    // the rest transparent.
    void glyphSegments_data()
    {
        QTest::addColumn<QChar>("glyph");
        QTest::addColumn<bool>("point");
        QTest::addColumn<QString>("lit");
        QTest::newRow("blank") << QChar(' ') << false << "";
        QTest::newRow("minus") << QChar('-') << false << "g";
        QTest::newRow("0") << QChar('0') << false << "abcdef";
        QTest::newRow("1") << QChar('1') << false << "bc";
        QTest::newRow("2") << QChar('2') << false << "abdeg";
        QTest::newRow("3") << QChar('3') << false << "abcdg";
        QTest::newRow("4") << QChar('4') << false << "bcfg";
        QTest::newRow("5") << QChar('5') << false << "acdfg";
        QTest::newRow("6") << QChar('6') << false << "acdefg";
        QTest::newRow("7") << QChar('7') << false << "abc";
        QTest::newRow("8") << QChar('8') << false << "abcdefg";
        QTest::newRow("9") << QChar('9') << false << "abcdfg";
        QTest::newRow("0.") << QChar('0') << true << "abcdef";
        QTest::newRow("7.") << QChar('7') << true << "abc";
        QTest::newRow("letter is blank") << QChar('x') << false << "";
    }
    void glyphSegments()
    {
        QFETCH(QChar, glyph);
        QFETCH(bool, point);
        QFETCH(QString, lit);
        // Each glyph is checked at two canvas sizes and both ratios, so segment positions must
        // scale with the target.
        for (QSize size : {QSize(115, 192), QSize(38, 62)}) {
            for (qreal dpr : {1.0, 2.0}) {
                const QImage img = glyphImage(glyph, point, size, dpr);
                const QRectF target(QPointF(0, 0), size);
                for (char seg : {'a', 'b', 'c', 'd', 'e', 'f', 'g'}) {
                    const QColor c = probe::at(img, probe::mapArt(segmentMiddle(seg), kGlyphArt, target));
                    const QColor want = lit.contains(QLatin1Char(seg)) ? kLit : kUnlit;
                    // Segments must be fully opaque whether lit or unlit, and within 4 per channel
                    // of their colour at the sampled middle.
                    QVERIFY2(probe::near(c, want, 4) && c.alpha() == 255,
                             qPrintable(QStringLiteral("segment %1 at %2x%3 @%4: %5")
                                            .arg(seg)
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(dpr)
                                            .arg(probe::describe(c))));
                }
                const QColor dot = probe::at(img, probe::mapArt(kPointCentre, kGlyphArt, target));
                // Without a point, the dot area must stay fully transparent rather than be drawn
                // in the unlit colour.
                if (point)
                    QVERIFY2(probe::near(dot, kLit, 4) && dot.alpha() == 255, qPrintable(probe::describe(dot)));
                else
                    QCOMPARE(dot.alpha(), 0);
                // Points outside the glyph body, near the top-left and bottom-left, must stay
                // transparent.
                QCOMPARE(probe::at(img, probe::mapArt(QPointF(15, 15), kGlyphArt, target)).alpha(), 0);
                QCOMPARE(probe::at(img, probe::mapArt(QPointF(20, 740), kGlyphArt, target)).alpha(), 0);
            }
        }
    }

    // Only the fourth digit carries the point.
    void pointOnFourthDigit()
    {
        const QRectF target(0, 0, 115, 192);
        for (int index = 0; index < 5; ++index) {
            const QImage img = probe::paintInto(QSize(115, 192), 1.0,
                                                [&](QPainter &p) { PaintDigit(p, target, index, 3000.0); },
                                                Qt::transparent);
            const QColor dot = probe::at(img, probe::mapArt(kPointCentre, kGlyphArt, target));
            // With 3000.0 every position holds a digit, so this shows that the point depends on
            // the index alone.
            QCOMPARE(dot.alpha() == 255 && probe::near(dot, kLit, 4), index == 3);
        }
    }

    // The bezel: transparent rounded corners, a charcoal frame, a black window.
    void bezel()
    {
        // Bezel artwork units, scaled onto a 270 x 161 target.
        const QSizeF art(330, 212);
        for (qreal dpr : {1.0, 2.0}) {
            const QRectF target(0, 0, 270, 161);
            const QImage img = probe::paintInto(QSize(270, 161), dpr, [&](QPainter &p) { PaintBezel(p, target); },
                                                Qt::transparent);
            auto sample = [&](QPointF a) { return probe::at(img, probe::mapArt(a, art, target)); };
            // The extreme corners fall outside the rounding and stay transparent.
            QCOMPARE(sample(QPointF(1, 1)).alpha(), 0);
            QCOMPARE(sample(QPointF(328.5, 210.5)).alpha(), 0);
            QCOMPARE(sample(QPointF(165, 106)), QColor(0, 0, 0));
            QCOMPARE(sample(QPointF(50, 50)), QColor(0, 0, 0));
            QCOMPARE(sample(QPointF(280, 162)), QColor(0, 0, 0));
            // Frame samples must be opaque charcoal, with red between 25 and 75 and within 6 of
            // blue.
            for (QPointF onFrame : {QPointF(25, 106), QPointF(165, 25), QPointF(165, 190), QPointF(305, 106)}) {
                const QColor c = sample(onFrame);
                QVERIFY2(c.alpha() == 255 && c.red() >= 25 && c.red() <= 75 && std::abs(c.red() - c.blue()) < 6,
                         qPrintable(probe::describe(c)));
            }
        }
    }

    void equalArgumentsGiveEqualImages()
    {
        auto readout = [](double PV) {
            return probe::paintInto(QSize(270, 161), 2.0, [PV](QPainter &p) {
                PaintBezel(p, QRectF(0, 0, 270, 161));
                // Digits are 38 wide on a 37 pitch starting at x 42, so neighbours overlap by one
                // pixel.
                for (int i = 0; i < 5; ++i)
                    PaintDigit(p, QRectF(42 + 37 * i, 46, 38, 62), i, PV);
            });
        };
        QCOMPARE(readout(2987.4), readout(2987.4));
        // 2987.4 and 2987.5 differ only in the tenths digit, which must change the picture.
        QVERIFY(readout(2987.4) != readout(2987.5));
    }
};

QTEST_MAIN(TestSpeedReadout)
#include "test_speed_readout.moc"
