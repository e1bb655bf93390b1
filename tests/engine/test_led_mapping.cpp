/*
 * Checks the mapping from a whole dial angle to the lamp lit on the 36- and 24-lamp rings. A
 * reference rule built from lamp centres alone is compared with Dial1Position and Dial2Position
 * over every whole angle across several turns and several current positions, and tables pin ties,
 * out-of-range angles, 64-bit extremes and truncated fractional angles.
 */
#include <QtTest>

#include "LedMapping.h"
#include "SharedSettings.h"

#include <cmath>
#include <vector>

namespace {

// The lamp a person reading the dial would name: the nearest lamp centre, a tie
// going to the clockwise lamp. Worked out from the lamp angles alone.
std::int64_t nearestLamp(std::int64_t angle, const std::vector<double> &centres)
{
    // Lamps are numbered from 1, so 0 comes back only for an empty list.
    int best = 0;
    double bestDistance = 1e9;
    // Starting below 180 means the first lamp can win only by being closer, never by the tie rule.
    double bestAhead = -1; // how far clockwise of the angle the lamp stands
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // Clockwise distance from the angle to the centre, in 0..360; the +720 keeps the argument
        // of fmod positive. Angle 355 and centre 10: 10 - 355 + 720 = 375, so ahead is 15.
        const double ahead = std::fmod(centres[i] - static_cast<double>(angle) + 720.0, 360.0);
        // The shorter way round: ahead 355 means a distance of 5.
        const double distance = std::min(ahead, 360.0 - ahead);
        const bool closer = distance < bestDistance - 1e-9;
        // Angle 15 on the 36 ring: lamp 1 (centre 10) comes first with distance 5 and ahead 355;
        // lamp 2 (centre 20) ties at 5 with ahead 5, so it takes over. At angle 5 lamp 1 is ahead
        // and lamp 36 behind, so lamp 1 keeps it.
        const bool tieClockwise = std::fabs(distance - bestDistance) < 1e-9 && ahead < 180.0 && bestAhead >= 180.0;
        if (closer || tieClockwise) {
            best = static_cast<int>(i) + 1;
            bestDistance = distance;
            bestAhead = ahead;
        }
    }
    return best;
}

// Lamp k sits at 10k degrees, so lamp 9 is at 90 and lamp 36 at the top, 360.
std::vector<double> centres36()
{
    std::vector<double> c;
    for (int k = 1; k <= 36; ++k)
        c.push_back(10.0 * k);
    return c;
}

// Four lamps, then sixteen from 54 to 324, then four: 24 in all, with lamp 7 at 90 and lamp 12 at
// 180.
std::vector<double> centres24()
{
    // 9 degrees apart within 36 degrees of the top, 18 apart elsewhere; 24 at the top.
    std::vector<double> c;
    for (double a : {9, 18, 27, 36})
        c.push_back(a);
    for (double a = 54; a <= 324; a += 18)
        c.push_back(a);
    for (double a : {333, 342, 351, 360})
        c.push_back(a);
    return c;
}

} // namespace

class TestLedMapping : public QObject {
    Q_OBJECT
private slots:
    void lampAngles24()
    {
        const std::vector<double> expected = centres24();
        QCOMPARE(expected.size(), std::size_t(24));
        for (int k = 1; k <= 24; ++k)
            QCOMPARE(Led24AngleDegrees(k), expected[static_cast<std::size_t>(k - 1)]);
        QCOMPARE(Led24AngleDegrees(7), 90.0);
        QCOMPARE(Led24AngleDegrees(12), 180.0);
        QCOMPARE(Led24AngleDegrees(17), 270.0);
        QCOMPARE(Led36AngleDegrees(9), 90.0);
    }

    // Every whole angle over two turns either way: inside 1..359 the nearest lamp,
    // anywhere else the position as it was.
    void wholeRange_data()
    {
        QTest::addColumn<int>("ring");
        QTest::newRow("36 lamps") << 36;
        QTest::newRow("24 lamps") << 24;
    }
    void wholeRange()
    {
        QFETCH(int, ring);
        const std::vector<double> centres = ring == 36 ? centres36() : centres24();
        // 1801 angles, each with four current positions, so an angle outside 1..359 must hand back
        // whichever position it was given.
        for (std::int64_t angle = -720; angle <= 1080; ++angle) {
            for (std::int64_t current : {std::int64_t(0), std::int64_t(7), DialPosSync, DialPosDark}) {
                const std::int64_t got = ring == 36 ? Dial1Position(angle, current) : Dial2Position(angle, current);
                const std::int64_t want = (angle >= 1 && angle <= 359) ? nearestLamp(angle, centres) : current;
                // QFAIL stops at the first mismatch and names the angle, the position and both
                // results.
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("angle %1, position %2: got %3, want %4")
                                         .arg(angle)
                                         .arg(current)
                                         .arg(got)
                                         .arg(want)));
            }
        }
    }

    // Angles 1..4 and 355..359 are nearer the top lamp at 360; 5 and 15 are ties that go
    // clockwise, to lamps 1 and 2. Every angle outside 1..359 must return the current position
    // unchanged.
    void dial1Cases_data()
    {
        QTest::addColumn<qint64>("angle");
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("1 top") << qint64(1) << qint64(100) << qint64(36);
        QTest::newRow("4 top") << qint64(4) << qint64(100) << qint64(36);
        QTest::newRow("5 first") << qint64(5) << qint64(100) << qint64(1);
        QTest::newRow("14 first") << qint64(14) << qint64(100) << qint64(1);
        QTest::newRow("15 second") << qint64(15) << qint64(100) << qint64(2);
        QTest::newRow("90 right") << qint64(90) << qint64(100) << qint64(9);
        QTest::newRow("354") << qint64(354) << qint64(100) << qint64(35);
        QTest::newRow("355 top") << qint64(355) << qint64(100) << qint64(36);
        QTest::newRow("359 top") << qint64(359) << qint64(100) << qint64(36);
        QTest::newRow("0 keeps sync") << qint64(0) << qint64(50) << qint64(50);
        QTest::newRow("0 keeps dark") << qint64(0) << qint64(100) << qint64(100);
        QTest::newRow("-1 keeps") << qint64(-1) << qint64(12) << qint64(12);
        QTest::newRow("-360 keeps") << qint64(-360) << qint64(12) << qint64(12);
        QTest::newRow("360 keeps") << qint64(360) << qint64(12) << qint64(12);
        QTest::newRow("361 keeps") << qint64(361) << qint64(12) << qint64(12);
        QTest::newRow("720 keeps") << qint64(720) << qint64(12) << qint64(12);
        // The 64-bit extremes must also return the current position.
        QTest::newRow("huge keeps") << std::numeric_limits<qint64>::max() << qint64(3) << qint64(3);
        QTest::newRow("most negative keeps") << std::numeric_limits<qint64>::min() << qint64(3) << qint64(3);
    }
    void dial1Cases()
    {
        QFETCH(qint64, angle);
        QFETCH(qint64, current);
        QFETCH(qint64, expected);
        QCOMPARE(Dial1Position(angle, current), expected);
    }

    // Each row pairs an angle with the 24-ring lamp expected when starting from DialPosDark. Angle
    // 45 lies 9 from both 36 and 54, so the tie goes clockwise to lamp 5; 44 is nearer 36, lamp 4.
    // Rows outside 1..359 expect the position passed in.
    void dial2Cases_data()
    {
        QTest::addColumn<qint64>("angle");
        QTest::addColumn<qint64>("expected");
        const qint64 rows[][2] = {{1, 24},    {4, 24},    {356, 24},  {359, 24},  {5, 1},     {13, 1},
                                  {14, 2},    {31, 3},    {32, 4},    {44, 4},    {45, 5},    {62, 5},
                                  {63, 6},    {90, 7},    {180, 12},  {270, 17},  {314, 19},  {315, 20},
                                  {328, 20},  {329, 21},  {337, 21},  {338, 22},  {346, 22},  {347, 23},
                                  {355, 23},  {0, 100},   {-1, 100},  {-360, 100}, {360, 100}, {361, 100},
                                  {720, 100}};
        // Each row is named after its angle.
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QString::number(r[0]))) << r[0] << r[1];
    }
    void dial2Cases()
    {
        QFETCH(qint64, angle);
        QFETCH(qint64, expected);
        QCOMPARE(Dial2Position(angle, DialPosDark), expected);
        // An angle outside 1..359 leaves any position alone, the in-step one too.
        if (expected == DialPosDark)
            QCOMPARE(Dial2Position(angle, DialPosSync), DialPosSync);
    }

    // The tick hands over its angle truncated toward zero.
    void truncatedAngles_data()
    {
        // After truncation 0.9 becomes 0 and keeps the position, 4.99 becomes 4 and lights the top
        // lamps, 44.99 becomes 44, and 360.0 stays outside 1..359.
        QTest::addColumn<double>("syncClockPos");
        QTest::addColumn<qint64>("dial1");
        QTest::addColumn<qint64>("dial2");
        QTest::newRow("0.9 keeps") << 0.9 << qint64(100) << qint64(100);
        QTest::newRow("4.99") << 4.99 << qint64(36) << qint64(24);
        QTest::newRow("5.0") << 5.0 << qint64(1) << qint64(1);
        QTest::newRow("44.99") << 44.99 << qint64(4) << qint64(4);
        QTest::newRow("45.0") << 45.0 << qint64(5) << qint64(5);
        QTest::newRow("359.99") << 359.99 << qint64(36) << qint64(24);
        QTest::newRow("360.0 keeps") << 360.0 << qint64(100) << qint64(100);
    }
    void truncatedAngles()
    {
        QFETCH(double, syncClockPos);
        QFETCH(qint64, dial1);
        QFETCH(qint64, dial2);
        // The cast truncates toward zero, as the tick does.
        const auto angle = static_cast<std::int64_t>(syncClockPos);
        QCOMPARE(Dial1Position(angle, DialPosDark), dial1);
        QCOMPARE(Dial2Position(angle, DialPosDark), dial2);
    }
};

// Runs the tests without a QApplication; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_APPLESS_MAIN(TestLedMapping)
#include "test_led_mapping.moc"
