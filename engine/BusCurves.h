#pragma once

#include <array>

// The six bus instability curves, 110 elements each. Every element is the
// double nearest to its exact decimal value.
inline constexpr int CurveLength = 110;
using Curve = std::array<double, CurveLength>;

struct BusCurves {
    Curve speedL1, speedL2, speedL3;  // rpm of a 50 Hz bus, around 3000
    Curve voltL1, voltL2, voltL3;     // stored around 21; the tick shifts them into kV
};

// Built once on first use; the same values every time.
const BusCurves &TheBusCurves();
