#pragma once

#include <cstdint>
#include <string>

// Scoring of one synchronisation attempt: what the report window shows, worked
// out from the result the main window recorded. Pure functions, no widgets.

// The attempt as the main window recorded it.
struct AttemptResult {
    double ResultSpeed = 0.0;   // bus minus generator speed at the close, rpm
    double ResultVolt = 0.0;    // bus minus generator voltage at the close, kV
    double ResultPhase = 0.0;   // synchroscope angle at the close, degrees
    std::string ResultOther;    // "" for a breaker close; the trip message after a trip (UTF-8)
    std::int64_t FregInstab = 0;  // frequency instability level, 0..3
    std::int64_t VoltInstab = 0;  // voltage instability level, 0..3
};

// Grade codes: which picture the report shows.
enum GradeCode : std::int64_t {
    GradeExcellent = 1,
    GradePrettyGood = 2,
    GradeNotBad = 3,
    GradeNeedsPractice = 4,
    GradeDestroyed = 5,
    GradeTrophy = 9,
};

// Page of the report's panel.
enum ReportPage : int {
    PageTable = 0,  // differences and penalties
    PageTrip = 1,   // the trip message
};

// Everything the report window shows.
struct AttemptReport {
    std::string SpeedDifference;  // "0.00" form of ResultSpeed
    std::string VoltDifference;   // "0.00" form of ResultVolt
    std::string PhaseDifference;  // "0.00" form of ResultPhase
    std::string SpeedPenalty;     // penalty texts ("0" on a trip report)
    std::string VoltPenalty;
    std::string PhasePenalty;
    std::string Score;            // "98%"; "0%" for a score of 0 or less and on a trip
    std::string Banner;
    std::string TripMessage;      // "" on a close report
    std::int64_t Grade = GradeNeedsPractice;
    int Page = PageTable;

    // The figures behind the texts.
    double SpeedPenaltyValue = 0.0;
    double PhasePenaltyValue = 0.0;
    double VoltPenaltyValue = 0.0;
    double ScoreValue = 100.0;    // 100 minus the three penalties, may be negative
};

// The penalty totals, in percentage points; every bound is strict.
double SpeedPenalty(double resultSpeed);
double PhasePenalty(double resultPhase);
double VoltPenalty(double resultVolt);

// Banner text and grade code of a close report with score S.
struct Verdict {
    std::string Banner;
    std::int64_t Grade;
};
Verdict VerdictFor(double score, std::int64_t fregInstab, std::int64_t voltInstab);

// True when ResultOther marks the attempt as a trip (longer than two characters).
bool IsTripReport(const std::string &resultOther);

// The whole report of one attempt.
AttemptReport ScoreAttempt(const AttemptResult &in);
