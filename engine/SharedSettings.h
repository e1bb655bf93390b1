#pragma once

#include <cstdint>

// Settings shared by every window. The application object carries one copy of
// these fields; the engine and the windows read and write them through it.
struct SharedSettings {
    std::int64_t BusHZ = 0;        // system frequency: 50, anything else counts as 60
    std::int64_t BusVOLT = 0;      // unused
    std::int64_t GenSPEED = 0;     // unused
    std::int64_t genVOLT = 0;      // unused
    std::int64_t genPOLES = 0;     // unused
    std::int64_t dial1POS = 0;     // picture of the 36-LED ring: 1..36, 50 in step, 100 dark
    std::int64_t Schematic = 0;    // single-line diagram: 0 open, 1 field closed, 2 both closed
    std::int64_t dial2POS = 0;     // picture of the 24-LED ring: 1..24, 50 in step, 100 dark
    double VoltOffSet = 0.0;       // generator-voltage offset of the attempt, kV
    std::int64_t dialTYPE = 1;     // synchroscope style: 1 pointer, 2 36 LEDs, 3 24 LEDs
    double BusVoltOffSet = 0.0;    // bus-voltage offset of the attempt, kV
    bool SyncWindow = false;       // breaker closes only between 350 and 360 degrees

    bool is50Hz() const { return BusHZ == 50; }
};

// Where a synchroscope style stands among the three (its page, segment and lamp):
// 0 pointer (dialTYPE 1), 1 36 LEDs (2), 2 24 LEDs (3, and any other value).
inline constexpr int DialStyleIndex(std::int64_t dialTYPE)
{
    return dialTYPE == 1 ? 0 : (dialTYPE == 2 ? 1 : 2);
}

// LED-ring picture codes.
inline constexpr std::int64_t DialPosSync = 50;
inline constexpr std::int64_t DialPosDark = 100;
