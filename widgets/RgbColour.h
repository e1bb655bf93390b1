#pragma once

#include <QColor>

#include <cstdint>

// An opaque colour from a 0xRRGGBB value, as the engine gives its lamp colours.
inline QColor fromRgb(std::uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}
