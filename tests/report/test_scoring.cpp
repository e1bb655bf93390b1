/*
 * Checks the scoring rules directly, with no widgets. Each penalty function is tested against its
 * band edges, alongside the verdict thresholds, whole reports built by ScoreAttempt, and how a
 * trip message switches the report to its trip page. Edges are probed with values just either side
 * of each bound, so moving a bound from < to <= fails a row. Scores, differences and penalties
 * come back as strings ready for the report labels.
 */
#include <QtTest>

#include "Scoring.h"

namespace {
// Longer than two characters, so ScoreAttempt treats it as a trip.
const std::string kTrip = "Turbine Overspeed TRIP - try again";
}

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void speedPenalty_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("penalty");
        // Positive means the generator is slower: anything above 1 costs 70, and anything above 0
        // up to 1 costs 20. Negative means faster: down to -2 is free, then each 2 rpm band costs
        // 2, 12, 32 and 82, and past -10 the cost stays at 182.
        QTest::newRow("far slower") << 50.0 << 70.0;
        QTest::newRow("just above 1") << 1.01 << 70.0;
        QTest::newRow("exactly 1") << 1.0 << 20.0;
        QTest::newRow("just above 0") << 0.01 << 20.0;
        QTest::newRow("exactly 0") << 0.0 << 0.0;
        QTest::newRow("faster by 2") << -2.0 << 0.0;
        QTest::newRow("faster by 2.01") << -2.01 << 2.0;
        QTest::newRow("faster by 4") << -4.0 << 2.0;
        QTest::newRow("faster by 4.01") << -4.01 << 12.0;
        QTest::newRow("faster by 6") << -6.0 << 12.0;
        QTest::newRow("faster by 6.01") << -6.01 << 32.0;
        QTest::newRow("faster by 8") << -8.0 << 32.0;
        QTest::newRow("faster by 8.01") << -8.01 << 82.0;
        QTest::newRow("faster by 10") << -10.0 << 82.0;
        QTest::newRow("faster by 10.01") << -10.01 << 182.0;
        QTest::newRow("far faster") << -400.0 << 182.0;
    }
    void speedPenalty()
    {
        QFETCH(double, speed);
        QFETCH(double, penalty);
        QCOMPARE(SpeedPenalty(speed), penalty);
    }

    void phasePenalty_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("penalty");
        // Bands include their upper edge. Up to 0 is free, then each 5 degrees up to 15 costs 10,
        // 20 and 40, and from just past 15 to below 330 the cost is 140. Near 360, from 330 costs
        // 30, from 340 costs 10, and 350 or more is free, also beyond 360.
        QTest::newRow("negative") << -5.0 << 0.0;
        QTest::newRow("exactly 0") << 0.0 << 0.0;
        QTest::newRow("just past 0") << 0.01 << 10.0;
        QTest::newRow("exactly 5") << 5.0 << 10.0;
        QTest::newRow("just past 5") << 5.01 << 20.0;
        QTest::newRow("exactly 10") << 10.0 << 20.0;
        QTest::newRow("just past 10") << 10.01 << 40.0;
        QTest::newRow("exactly 15") << 15.0 << 40.0;
        QTest::newRow("15.1: both wide bands") << 15.1 << 140.0;
        QTest::newRow("opposite") << 180.0 << 140.0;
        QTest::newRow("just below 330") << 329.99 << 140.0;
        QTest::newRow("exactly 330") << 330.0 << 30.0;
        QTest::newRow("just below 340") << 339.99 << 30.0;
        QTest::newRow("exactly 340") << 340.0 << 10.0;
        QTest::newRow("349.9") << 349.9 << 10.0;
        QTest::newRow("exactly 350") << 350.0 << 0.0;
        QTest::newRow("exactly 360") << 360.0 << 0.0;
        QTest::newRow("beyond 360") << 400.0 << 0.0;
    }
    void phasePenalty()
    {
        QFETCH(double, phase);
        QFETCH(double, penalty);
        QCOMPARE(PhasePenalty(phase), penalty);
    }

    void voltPenalty_data()
    {
        QTest::addColumn<double>("volt");
        QTest::addColumn<double>("penalty");
        // Sign makes no difference. |volt| up to 0.2 is free, each 0.2 band up to 0.8 costs 10, 30
        // and 70, and anything beyond costs 170.
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("0.2") << 0.2 << 0.0;
        QTest::newRow("-0.2") << -0.2 << 0.0;
        QTest::newRow("0.21") << 0.21 << 10.0;
        QTest::newRow("-0.21") << -0.21 << 10.0;
        QTest::newRow("0.4") << 0.4 << 10.0;
        QTest::newRow("-0.41") << -0.41 << 30.0;
        QTest::newRow("0.6") << 0.6 << 30.0;
        QTest::newRow("0.61") << 0.61 << 70.0;
        QTest::newRow("0.8") << 0.8 << 70.0;
        QTest::newRow("-0.8") << -0.8 << 70.0;
        QTest::newRow("0.81") << 0.81 << 170.0;
        QTest::newRow("-0.81") << -0.81 << 170.0;
        QTest::newRow("-25") << -25.0 << 170.0;
    }
    void voltPenalty()
    {
        QFETCH(double, volt);
        QFETCH(double, penalty);
        QCOMPARE(VoltPenalty(volt), penalty);
    }

    void verdict_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<qint64>("freg");
        QTest::addColumn<qint64>("volt");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<qint64>("grade");
        // Above 95 gives Excellent Job, with the trophy grade 9 only when both instability counts
        // are 3 and grade 1 otherwise. 91 to 95 is Pretty Good, 81 to 90 Not to Bad, and 51 to 80
        // Needs More Practice. 50 or less, including negative scores, is Turbine/Generator
        // Destroyed.
        QTest::newRow("100 heavy, heavy: trophy") << 100.0 << 3ll << 3ll << "Excellent Job" << 9ll;
        QTest::newRow("100 light frequency") << 100.0 << 1ll << 3ll << "Excellent Job" << 1ll;
        QTest::newRow("100 no voltage instability") << 100.0 << 3ll << 0ll << "Excellent Job" << 1ll;
        QTest::newRow("96") << 96.0 << 3ll << 3ll << "Excellent Job" << 9ll;
        QTest::newRow("95") << 95.0 << 3ll << 3ll << "Pretty Good" << 2ll;
        QTest::newRow("91") << 91.0 << 0ll << 0ll << "Pretty Good" << 2ll;
        QTest::newRow("90") << 90.0 << 3ll << 3ll << "Not to Bad" << 3ll;
        QTest::newRow("81") << 81.0 << 3ll << 3ll << "Not to Bad" << 3ll;
        QTest::newRow("80") << 80.0 << 3ll << 3ll << "Needs More Practice" << 4ll;
        QTest::newRow("51") << 51.0 << 3ll << 3ll << "Needs More Practice" << 4ll;
        QTest::newRow("50") << 50.0 << 3ll << 3ll << "Turbine/Generator Destroyed" << 5ll;
        QTest::newRow("0") << 0.0 << 3ll << 3ll << "Turbine/Generator Destroyed" << 5ll;
        QTest::newRow("-392") << -392.0 << 3ll << 3ll << "Turbine/Generator Destroyed" << 5ll;
    }
    void verdict()
    {
        QFETCH(double, score);
        QFETCH(qint64, freg);
        QFETCH(qint64, volt);
        QFETCH(QString, banner);
        QFETCH(qint64, grade);
        const Verdict v = VerdictFor(score, freg, volt);
        QCOMPARE(QString::fromStdString(v.Banner), banner);
        QCOMPARE(qint64(v.Grade), grade);
    }

    // Whole close reports: what each label of the table and the score show.
    void closeReport_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("volt");
        QTest::addColumn<double>("phase");
        QTest::addColumn<qint64>("freg");
        QTest::addColumn<qint64>("voltInstab");
        QTest::addColumn<QStringList>("differences");  // speed, volt, phase
        QTest::addColumn<QStringList>("penalties");    // speed, volt, phase
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<qint64>("grade");

        // The score is 100 minus the three penalties, shown as a whole percent and never below 0%.
        // "single digit percent" costs 2 + 70 + 20 = 92 and shows 8%, while "worst close" costs
        // 182 + 170 + 140 = 492 and shows 0%.
        QTest::newRow("perfect, heavy instability")
            << 0.0 << 0.0 << 0.0 << 3ll << 3ll << QStringList{"0.00", "0.00", "0.00"}
            << QStringList{"0", "0", "0"} << "100%" << "Excellent Job" << 9ll;
        QTest::newRow("perfect, lighter instability")
            << 0.0 << 0.1 << 355.0 << 2ll << 3ll << QStringList{"0.00", "0.10", "355.00"}
            << QStringList{"0", "0", "0"} << "100%" << "Excellent Job" << 1ll;
        QTest::newRow("generator 3 rpm fast")
            << -3.0 << 0.0 << 0.0 << 3ll << 3ll << QStringList{"-3.00", "0.00", "0.00"}
            << QStringList{"2", "0", "0"} << "98%" << "Excellent Job" << 9ll;
        QTest::newRow("generator 0.5 rpm slow")
            << 0.5 << 0.0 << 0.0 << 3ll << 3ll << QStringList{"0.50", "0.00", "0.00"}
            << QStringList{"20", "0", "0"} << "80%" << "Needs More Practice" << 4ll;
        QTest::newRow("phase 345")
            << 0.0 << 0.0 << 345.0 << 3ll << 3ll << QStringList{"0.00", "0.00", "345.00"}
            << QStringList{"0", "0", "10"} << "90%" << "Not to Bad" << 3ll;
        QTest::newRow("score 50")
            << 0.5 << 0.0 << 335.0 << 3ll << 3ll << QStringList{"0.50", "0.00", "335.00"}
            << QStringList{"20", "0", "30"} << "50%" << "Turbine/Generator Destroyed" << 5ll;
        QTest::newRow("score exactly 0")
            << 1.5 << 0.0 << 335.0 << 3ll << 3ll << QStringList{"1.50", "0.00", "335.00"}
            << QStringList{"70", "0", "30"} << "0%" << "Turbine/Generator Destroyed" << 5ll;
        QTest::newRow("worst close")
            << -12.0 << 0.9 << 100.0 << 3ll << 3ll << QStringList{"-12.00", "0.90", "100.00"}
            << QStringList{"182", "170", "140"} << "0%" << "Turbine/Generator Destroyed" << 5ll;
        QTest::newRow("worst close, voltage the other way")
            << -10.5 << -1.25 << 15.1 << 3ll << 3ll << QStringList{"-10.50", "-1.25", "15.10"}
            << QStringList{"182", "170", "140"} << "0%" << "Turbine/Generator Destroyed" << 5ll;
        // Differences print with two decimals and their sign, such as -1.50 and 352.40.
        QTest::newRow("number forms")
            << -1.5 << 0.05 << 352.4 << 3ll << 3ll << QStringList{"-1.50", "0.05", "352.40"}
            << QStringList{"0", "0", "0"} << "100%" << "Excellent Job" << 9ll;
        QTest::newRow("single digit percent")
            << -3.0 << 0.7 << 7.0 << 3ll << 3ll << QStringList{"-3.00", "0.70", "7.00"}
            << QStringList{"2", "70", "20"} << "8%" << "Turbine/Generator Destroyed" << 5ll;
        QTest::newRow("10 percent")
            << 0.5 << 0.5 << 12.0 << 3ll << 3ll << QStringList{"0.50", "0.50", "12.00"}
            << QStringList{"20", "30", "40"} << "10%" << "Turbine/Generator Destroyed" << 5ll;
    }
    void closeReport()
    {
        QFETCH(double, speed);
        QFETCH(double, volt);
        QFETCH(double, phase);
        QFETCH(qint64, freg);
        QFETCH(qint64, voltInstab);
        QFETCH(QStringList, differences);
        QFETCH(QStringList, penalties);
        QFETCH(QString, score);
        QFETCH(QString, banner);
        QFETCH(qint64, grade);

        const AttemptReport r = ScoreAttempt({speed, volt, phase, "", freg, voltInstab});
        // A report without a trip message uses the table page and leaves TripMessage empty.
        QCOMPARE(r.Page, int(PageTable));
        QCOMPARE(QStringList({QString::fromStdString(r.SpeedDifference), QString::fromStdString(r.VoltDifference),
                              QString::fromStdString(r.PhaseDifference)}),
                 differences);
        QCOMPARE(QStringList({QString::fromStdString(r.SpeedPenalty), QString::fromStdString(r.VoltPenalty),
                              QString::fromStdString(r.PhasePenalty)}),
                 penalties);
        QCOMPARE(QString::fromStdString(r.Score), score);
        QCOMPARE(QString::fromStdString(r.Banner), banner);
        QCOMPARE(qint64(r.Grade), grade);
        QCOMPARE(QString::fromStdString(r.TripMessage), QString());
    }

    // Every score is 100 minus one total of each penalty, so "Pretty Good"
    // never comes out of a whole report.
    void noScoreBetween91And95()
    {
        // The arrays list each penalty's possible values. The smallest non-zero total is 2, giving
        // 98, and the next is 10, giving 90. No total from 5 to 9 exists, so scores from 91 to 95
        // cannot appear.
        const double speeds[] = {0, 20, 70, 2, 12, 32, 82, 182};
        const double phases[] = {0, 10, 20, 40, 140, 30};
        const double volts[] = {0, 10, 30, 70, 170};
        for (double s : speeds)
            for (double p : phases)
                for (double v : volts) {
                    const double score = 100 - s - p - v;
                    QVERIFY2(score < 91 || score > 95, qPrintable(QString::number(score)));
                }
    }

    void tripReport_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("volt");
        QTest::addColumn<double>("phase");
        QTest::addColumn<qint64>("instab");
        // The rows pair a trip with perfect, bad and instability-free inputs, and the trip result
        // must not depend on any of them.
        QTest::newRow("before any close") << 0.0 << 0.0 << 0.0 << 3ll;
        QTest::newRow("after a perfect close, heavy") << 0.0 << 0.1 << 355.0 << 3ll;
        QTest::newRow("after a bad close, no instability") << -12.0 << 0.9 << 100.0 << 0ll;
    }
    void tripReport()
    {
        QFETCH(double, speed);
        QFETCH(double, volt);
        QFETCH(double, phase);
        QFETCH(qint64, instab);
        const AttemptReport r = ScoreAttempt({speed, volt, phase, kTrip, instab, instab});
        QCOMPARE(r.Page, int(PageTrip));
        QCOMPARE(r.TripMessage, kTrip);
        // A trip always gives 0%, Needs More Practice and GradeNeedsPractice, with every penalty
        // at 0.
        QCOMPARE(r.Score, std::string("0%"));
        QCOMPARE(r.Banner, std::string("Needs More Practice"));
        QCOMPARE(r.Grade, std::int64_t(GradeNeedsPractice));
        QCOMPARE(r.SpeedPenalty, std::string("0"));
        QCOMPARE(r.VoltPenalty, std::string("0"));
        QCOMPARE(r.PhasePenalty, std::string("0"));
        // The hidden table still carries the previous close's differences.
        const AttemptReport close = ScoreAttempt({speed, volt, phase, "", instab, instab});
        QCOMPARE(r.SpeedDifference, close.SpeedDifference);
        QCOMPARE(r.VoltDifference, close.VoltDifference);
        QCOMPARE(r.PhaseDifference, close.PhaseDifference);
    }

    void tripNeedsMoreThanTwoCharacters_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("page");
        // The threshold counts characters, not bytes. Two é take four UTF-8 bytes yet stay on the
        // table page, and three are needed to reach the trip page.
        QTest::newRow("empty") << "" << int(PageTable);
        QTest::newRow("two characters") << "ab" << int(PageTable);
        QTest::newRow("three characters") << "abc" << int(PageTrip);
        QTest::newRow("two accented characters") << QString::fromUtf8("\xC3\xA9\xC3\xA9") << int(PageTable);
        QTest::newRow("three accented characters") << QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9") << int(PageTrip);
    }
    void tripNeedsMoreThanTwoCharacters()
    {
        QFETCH(QString, other);
        QFETCH(int, page);
        const AttemptReport r = ScoreAttempt({0, 0, 0, other.toStdString(), 3, 3});
        QCOMPARE(r.Page, page);
        // Below the threshold the text is dropped, so TripMessage is empty rather than holding the
        // short string.
        QCOMPARE(r.TripMessage, page == PageTrip ? other.toStdString() : std::string());
    }
};

// No QApplication is created, since these tests use no widgets.
QTEST_APPLESS_MAIN(TestScoring)
#include "test_scoring.moc"
