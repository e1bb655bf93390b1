#pragma once

#include <array>
#include <cstdint>
#include <string>

// Everything the engine shows on, or reads back from, the main window, as plain
// data. The window brings its widgets in line with a Panel after every event;
// the engine never touches a widget.

using Rgb = std::uint32_t;  // 0xRRGGBB

inline constexpr Rgb RGB(int r, int g, int b)
{
    return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) | static_cast<Rgb>(b & 0xFF);
}

inline constexpr Rgb LampOnColour = RGB(255, 0, 0);
inline constexpr Rgb LampOffColour = RGB(0, 255, 0);

// The lamps of the main window, by the number of their rectangle (RectangleN).
enum Lamp : std::size_t {
    TurningGearLamp = 1,    // "Turning gear ON"
    RunToSpeedLamp = 2,     // "Run to Speed"
    ExcitationLamp = 3,     // "Excitation ON": excitation is on exactly when this one is lit
    AutoRunUpLamp = 4,      // "AUTO runup Comp"
    FsnlLamp = 5,           // "FSNL"
    BreakerClosedLamp = 6,  // "CB CLOSED"
    UpperLimitLamp = 7,     // "Upper LIMIT" of the excitation
    LowerLimitLamp = 8,     // "Lower LIMIT" of the excitation
    TripLamp = 9,           // "Turbine TRIP"
};
inline constexpr Lamp kLamps[] = {TurningGearLamp, RunToSpeedLamp, ExcitationLamp, AutoRunUpLamp, FsnlLamp,
                                  BreakerClosedLamp, UpperLimitLamp, LowerLimitLamp, TripLamp};
inline constexpr Lamp kStepLamps[] = {TurningGearLamp, RunToSpeedLamp, ExcitationLamp, AutoRunUpLamp,
                                      FsnlLamp, BreakerClosedLamp, TripLamp};

// Meter kinds understood by the instrument layer.
enum MeterKind : int {
    SynchroscopeMeter = 1,
    KvMeter = 2,
    HzMeter50 = 3,
    TapPosMeter = 6,
    HzMeter60 = 7,
};

// A meter picture asked of a canvas: kind 0 means no picture.
struct MeterPicture {
    int kind = 0;
    double value = 0.0;
    bool operator==(const MeterPicture &) const = default;
};

struct TimerState {
    bool enabled = false;
    int periodMs = 0;
    int starts = 0;  // counts every (re)start, so the window knows to restart its timer
    bool operator==(const TimerState &) const = default;
};

struct Panel {
    // Fill colours of the lamps, indexed by Lamp (index 0 is unused).
    std::array<Rgb, 10> lamp{0,
                             RGB(255, 0, 0),     // Rectangle1 "Turning gear ON"
                             RGB(16, 255, 105),  // Rectangle2 "Run to Speed"
                             RGB(16, 255, 105),  // Rectangle3 "Excitation ON"
                             RGB(16, 255, 105),  // Rectangle4 "AUTO runup Comp"
                             RGB(16, 255, 105),  // Rectangle5 "FSNL"
                             RGB(16, 255, 105),  // Rectangle6 "CB CLOSED"
                             RGB(255, 255, 255), // Rectangle7 "Upper LIMIT"
                             RGB(255, 255, 255), // Rectangle8 "Lower LIMIT"
                             RGB(16, 255, 105)}; // Rectangle9 "Turbine TRIP"

    // Enabled state of the push buttons.
    bool TurbineRunUpButton = true;
    bool TapButtonDOWN = true;
    bool TapButtonUP = true;
    bool SpeedButtonDOWN = true;
    bool SpeedButtonUP = true;
    bool CBCloseButtonNew = true;
    bool CBOpenButton = true;
    bool ExcitButtonDOWN = true;
    bool ExcitButtonUP = true;
    bool SyncOnButton = true;
    bool SyncOffButton = true;

    // Texts of the labels the engine writes.
    std::string Label1 = "Untitled";   // hidden
    std::string Label2 = "Untitled";   // hidden
    std::string Label12 = "Untitled";  // bus kV
    std::string Label14 = "Untitled";  // generator kV
    std::string Label15 = "Untitled";  // tap position
    std::string Label19 = "Untitled";  // bus Hz
    std::string Label24 = "Untitled";  // generator Hz
    std::string Label28 = "Untitled";  // hidden
    std::string Label29 = "Untitled";  // hidden
    std::string Label30 = "Untitled";  // hidden

    // Meter pictures: the pointer synchroscope and the Gauge members 0..5
    // (there is no member 4).
    MeterPicture out;
    std::array<MeterPicture, 6> Gauge{};

    // Page of the synchroscope page panel: -1 none, 0 pointer, 1 36 LEDs, 2 24 LEDs.
    int PagePanelScope = -1;

    TimerState UpdateTimer{true, 25};
    TimerState DelayTimer{true, 1000};

    // Repaint requests, cleared by the window once it has asked for the repaint.
    bool repaintCanvas1 = false;  // 36-LED ring
    bool repaintCanvas2 = false;  // single-line diagram
    bool repaintCanvas3 = false;  // 24-LED ring
    bool repaintCanvasGauge = false;  // speed read-out

    bool excitationOn() const { return lamp[ExcitationLamp] == LampOnColour; }
};
