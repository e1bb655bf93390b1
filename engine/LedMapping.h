#pragma once

#include <cstdint>

// Which LED of a ring synchroscope an angle (whole degrees, clockwise from the
// top) lights. Angles outside 1..359 match no LED and keep `current`.

// 36-LED ring: LED k sits at 10 k degrees; the nearest LED wins, a half-way
// angle goes clockwise; the top LED is 36.
inline std::int64_t Dial1Position(std::int64_t angle, std::int64_t current)
{
    if (angle < 1 || angle > 359)
        return current;
    const std::int64_t led = (angle + 5) / 10;
    return led == 0 || led == 36 ? 36 : led;
}

// 24-LED ring: narrower bins near the top, 18-degree bins elsewhere.
inline std::int64_t Dial2Position(std::int64_t angle, std::int64_t current)
{
    if (angle < 1 || angle > 359)
        return current;
    if (angle <= 4 || angle >= 356)
        return 24;
    if (angle <= 13) return 1;
    if (angle <= 22) return 2;
    if (angle <= 31) return 3;
    if (angle <= 44) return 4;
    if (angle <= 314) return 5 + (angle - 45) / 18;
    if (angle <= 328) return 20;
    if (angle <= 337) return 21;
    if (angle <= 346) return 22;
    return 23;
}
