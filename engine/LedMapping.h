#pragma once

#include <array>
#include <cstdint>

// Which lamp of the LED-ring synchroscopes a synchroscope angle falls on.
//
// The tick hands over the angle in whole degrees, clockwise from the top. An angle
// from 1 to 359 lights the lamp whose centre is nearest to it; an angle exactly half
// way between two lamps goes to the clockwise one. Every other angle (0, negative,
// 360 and above) leaves the ring as it was: the caller's `current` position comes
// back unchanged. That is what keeps the in-step picture up while the tick holds the
// angle at 0 after a breaker close.

// 36 lamps, one every 10 degrees; lamp k sits at 10 x k degrees, lamp 36 at the top.
inline std::int64_t Dial1Position(std::int64_t angle, std::int64_t current)
{
    if (angle <= 0 || angle >= 360)
        return current;
    const std::int64_t k = (angle + 5) / 10; // nearest lamp, halves go clockwise
    return (k == 0 || k == 36) ? 36 : k;
}

// Centre of lamp k (1..36) of the 36-lamp ring, degrees clockwise from the top.
constexpr double Led36AngleDegrees(int k)
{
    return 10.0 * k;
}

// 24 lamps: 9 degrees apart within 36 degrees either side of the top, 18 degrees
// apart on the rest of the circle. Lamp 24 is the top one.
constexpr double Led24AngleDegrees(int k)
{
    if (k <= 4)
        return 9.0 * k;
    if (k <= 20)
        return 36.0 + 18.0 * (k - 4);
    return 324.0 + 9.0 * (k - 20);
}

namespace led_mapping_detail {

struct AngleRange {
    std::int64_t above; // exclusive lower bound
    std::int64_t below; // exclusive upper bound
    std::int64_t position;
};

// Nearest-lamp ranges of the 24-lamp ring, halves going clockwise.
inline constexpr std::array<AngleRange, 25> kDial2Ranges{{
    {0, 5, 24},     {4, 14, 1},     {13, 23, 2},    {22, 32, 3},    {31, 45, 4},
    {44, 63, 5},    {62, 81, 6},    {80, 99, 7},    {98, 117, 8},   {116, 135, 9},
    {134, 153, 10}, {152, 171, 11}, {170, 189, 12}, {188, 207, 13}, {206, 225, 14},
    {224, 243, 15}, {242, 261, 16}, {260, 279, 17}, {278, 297, 18}, {296, 315, 19},
    {314, 329, 20}, {328, 338, 21}, {337, 347, 22}, {346, 356, 23}, {355, 360, 24},
}};

} // namespace led_mapping_detail

inline std::int64_t Dial2Position(std::int64_t angle, std::int64_t current)
{
    for (const auto &r : led_mapping_detail::kDial2Ranges) {
        if (r.above < angle && angle < r.below)
            return r.position;
    }
    return current;
}
