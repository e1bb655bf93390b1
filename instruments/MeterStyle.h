#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

// How the meter layer's elements look: their colours and their fonts.
//
// Colours are 32-bit integers 0xAARRGGBB whose top byte is transparency: 00 is
// opaque, FF invisible. A few codes stand for palette entries: 0xFFFF0000 the
// background (white), 0xFFFF0001 the line colour and 0xFFFF0002 the text colour
// (both black). -1 passed as an edge colour means "the element's default edge":
// no outline of its own, the edge takes the fill colour. silverColor() and
// metalColor() give metallic finishes that are painted as shaded gradients.
namespace meter {

inline constexpr qint64 Transparent = 0xFF000000LL;
inline constexpr qint64 BackgroundColor = 0xFFFF0000LL;
inline constexpr qint64 LineColor = 0xFFFF0001LL;
inline constexpr qint64 TextColor = 0xFFFF0002LL;
inline constexpr qint64 DefaultEdge = -1;

class Colour {
public:
    Colour(qint64 code); // NOLINT: integers convert implicitly, as in the call tables
    static Colour metallic(qint64 rgb, int angle);

    bool isDefault() const { return kind_ == Kind::Default; }
    bool isMetal() const { return kind_ == Kind::Metal; }
    bool isVisible() const;
    // As an edge colour: the element gets an outline of this colour (the default
    // edge and an invisible colour give none).
    bool drawsEdge() const;
    // The plain colour (a metallic finish gives its base colour).
    QColor solid() const { return colour_; }
    // A brush for filling `area`; a metallic finish is shaded across it.
    QBrush brush(const QRectF &area) const;
    // The colour of an edge drawn for an element filled with `fill`.
    QColor edgeFor(const Colour &fill) const;

private:
    enum class Kind { Plain, Default, Metal };
    Colour() = default;
    Kind kind_ = Kind::Plain;
    QColor colour_;
    int angle_ = 90;
};

Colour silverColor(int angle);
Colour metalColor(qint64 c, int angle);

// The font behind a font-file name such as "arialbd.ttf" (bold) or "arial.ttf",
// at `size` points of 1/72 inch on a 96-dpi picture.
QFont chartFont(const QString &fontFile, double size);

} // namespace meter
