/*
 * Turns the recorded close into report texts: three penalty functions add up steps with strict
 * thresholds, ScoreAttempt subtracts their sum from 100, and VerdictFor picks the banner and
 * grade. When IsTripReport holds, the trip page is shown instead, with zero penalties.
 */
#include "Scoring.h"

#include "Text.h"

double SpeedPenalty(double s)
{
    // Steps add up: above 1 costs 70, above 0 up to 1 costs 20, 0 down to -2 costs nothing, and
    // below -10 costs 182.
    double penalty = 0.0;
    if (s > 1)
        penalty += 50;
    if (s > 0)
        penalty += 20;
    if (s < -2)
        penalty += 2;
    if (s < -4)
        penalty += 10;
    if (s < -6)
        penalty += 20;
    if (s < -8)
        penalty += 50;
    if (s < -10)
        penalty += 100;
    return penalty;
}

double PhasePenalty(double p)
{
    // Bands overlap: 180 costs 140, 12 costs 40, 335 costs 30, and 0 or 350 and above cost
    // nothing.
    double penalty = 0.0;
    if (p > 0 && p < 350)
        penalty += 10;
    if (p > 15 && p < 340)
        penalty += 20;
    if (p > 15 && p < 330)
        penalty += 40;
    if (p > 5 && p < 330)
        penalty += 10;
    if (p > 10 && p < 330)
        penalty += 20;
    // Same band as the third rule: the middle of the dial costs both amounts.
    if (p > 15 && p < 330)
        penalty += 40;
    return penalty;
}

double VoltPenalty(double v)
{
    // The same in either sign: 0.5 or -0.5 costs 30, and beyond 0.8 either way costs 170.
    double penalty = 0.0;
    if (v > 0.2 || v < -0.2)
        penalty += 10;
    if (v > 0.4 || v < -0.4)
        penalty += 20;
    if (v > 0.6 || v < -0.6)
        penalty += 40;
    if (v > 0.8 || v < -0.8)
        penalty += 100;
    return penalty;
}

Verdict VerdictFor(double score, std::int64_t fregInstab, std::int64_t voltInstab)
{
    // The checks run from the top, so 51 falls through to Needs More Practice and 95 gives Pretty
    // Good; the trophy needs both instability levels at 3.
    if (score < 51)
        return {"Turbine/Generator Destroyed", GradeDestroyed};
    if (score > 95)
        return {"Excellent Job", fregInstab == 3 && voltInstab == 3 ? GradeTrophy : GradeExcellent};
    if (score > 90)
        return {"Pretty Good", GradePrettyGood};
    if (score > 80)
        return {"Not to Bad", GradeNotBad};
    return {"Needs More Practice", GradeNeedsPractice};
}

bool IsTripReport(const std::string &resultOther)
{
    // Count characters, not bytes: continuation bytes of UTF-8 do not start one.
    std::size_t characters = 0;
    for (const unsigned char c : resultOther) {
        if ((c & 0xC0) != 0x80)
            ++characters;
    }
    return characters > 2;
}

AttemptReport ScoreAttempt(const AttemptResult &in)
{
    AttemptReport r;
    r.SpeedDifference = Format(in.ResultSpeed, "0.00");
    r.VoltDifference = Format(in.ResultVolt, "0.00");
    r.PhaseDifference = Format(in.ResultPhase, "0.00");

    r.SpeedPenaltyValue = SpeedPenalty(in.ResultSpeed);
    r.PhasePenaltyValue = PhasePenalty(in.ResultPhase);
    r.VoltPenaltyValue = VoltPenalty(in.ResultVolt);
    r.ScoreValue = 100 - r.SpeedPenaltyValue - r.PhasePenaltyValue - r.VoltPenaltyValue;

    // On a trip the penalty values stay computed, but the texts, score and grade are set to zero
    // and Needs More Practice.
    if (IsTripReport(in.ResultOther)) {
        r.Page = PageTrip;
        r.TripMessage = in.ResultOther;
        r.SpeedPenalty = Str(std::int64_t{0});
        r.PhasePenalty = Str(std::int64_t{0});
        r.VoltPenalty = Str(std::int64_t{0});
        r.Score = Format(0.0, "#%");
        r.Banner = "Needs More Practice";
        r.Grade = GradeNeedsPractice;
        return r;
    }

    r.Page = PageTable;
    r.TripMessage.clear();
    r.SpeedPenalty = Str(r.SpeedPenaltyValue);
    r.PhasePenalty = Str(r.PhasePenaltyValue);
    r.VoltPenalty = Str(r.VoltPenaltyValue);
    // The score is passed as a fraction, 98 as 0.98, and a score of 0 or less is written as 0%.
    r.Score = r.ScoreValue > 0 ? Format(r.ScoreValue / 100, "#%") : std::string("0%");
    const Verdict verdict = VerdictFor(r.ScoreValue, in.FregInstab, in.VoltInstab);
    r.Banner = verdict.Banner;
    r.Grade = verdict.Grade;
    return r;
}
