#include "BusCurves.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Shared wave, one entry per 10 degrees from 0 to 360: twice the sine in
// millionths for the speed curves, the sine in units of 1e-8 for the voltage
// curves. Fixed values: they carry the rounding of the original tables.
constexpr std::array<std::int64_t, 37> SpeedWave{
    0, 347341, 684125, 1000118, 1285714, 1532234, 1732187, 1879494, 1969678, 2000000,
    1969537, 1879215, 1731779, 1531711, 1285090, 999412, 683360, 346539, -815, -348143,
    -684891, -1000823, -1286338, -1532758, -1732594, -1879780, -1969820, -2000000, -1969395, -1878936,
    -1731371, -1531187, -1284465, -998706, -682594, -345736, 1629};

constexpr std::array<std::int64_t, 37> VoltWave{
    0, 17367046, 34206268, 50005880, 64285696, 76611718, 86609328, 93974678, 98483918, 99999998,
    98476844, 93960746, 86588958, 76585530, 64254488, 49970600, 34167988, 17326930, -40734, -17407160,
    -34244542, -50041152, -64316892, -76637890, -86629684, -93988598, -98490976, -99999982, -98469752, -93946796,
    -86568574, -76559332, -64223270, -49935312, -34129702, -17286810, 81470};

// The double nearest to units × 10^-exponent (strtod rounds correctly).
double nearest(std::int64_t units, int exponent)
{
    const std::string text = std::to_string(units) + "e-" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

int speedIndex(int i)
{
    return (i == 0 || i == 109) ? 0 : ((i - 1) % 36) + 1;
}

int voltIndex(int i)
{
    return i >= 108 ? 36 : i % 36;
}

BusCurves build()
{
    BusCurves c{};
    for (int i = 0; i < CurveLength; ++i) {
        const std::int64_t s = SpeedWave[static_cast<std::size_t>(speedIndex(i))];  // 1e-6
        const std::int64_t u = VoltWave[static_cast<std::size_t>(voltIndex(i))];    // 1e-8
        const std::size_t k = static_cast<std::size_t>(i);

        // Level-3 speed drift: 0.04357 per element up to element 54, back down
        // to 0 at element 108; none at 109.
        const std::int64_t t = i <= 54 ? i : (i <= 108 ? 108 - i : 0);
        c.speedL1[k] = nearest(30000000000LL + s * 5, 7);          // 3000 + s/2
        c.speedL2[k] = nearest(3000000000LL + s, 6);               // 3000 + s
        c.speedL3[k] = nearest(3000000000LL + s + 43570 * t, 6);   // 3000 + s + 0.04357 t

        // Level-3 voltage drift: -0.005 per element to -0.335 at element 67,
        // then +0.008 per element. Units of 1e-11.
        const std::int64_t d = i <= 67 ? -500000000LL * i : -33500000000LL + 800000000LL * (i - 67);
        c.voltL1[k] = nearest(2080000000000LL + u * 125, 11);      // 20.8 + u/8
        c.voltL2[k] = nearest(2160000000000LL + u * 250, 11);      // 21.6 + u/4
        c.voltL3[k] = nearest(2128000000000LL + u * 250 + d, 11);  // 21.28 + u/4 + d
    }
    return c;
}

} // namespace

const BusCurves &TheBusCurves()
{
    static const BusCurves curves = build();
    return curves;
}
