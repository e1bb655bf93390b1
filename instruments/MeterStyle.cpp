/*
 * Turns colour codes into plain, default-edge or metallic colours, builds shaded gradient brushes
 * for metallic finishes, and maps font-file names to fonts. Colour keeps a kind next to its
 * QColor: brush() shades a metal across the area it fills, and edgeFor() lets a default edge take
 * the fill's colour.
 */
#include "MeterStyle.h"

#include <QLinearGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace meter {

namespace {

// Moves each channel of `c` toward white (t > 0) or black (t < 0).
QColor shade(const QColor &c, double t)
{
    auto ch = [t](int v) {
        // Example: v = 100 with t = 0.5 gives 177.5, rounded to 178; with t = -0.2 it gives 80.
        const double d = t >= 0 ? v + (255 - v) * t : v * (1 + t);
        return std::clamp(static_cast<int>(std::lround(d)), 0, 255);
    };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

// The low 32 bits of a colour code: only those carry meaning.
constexpr quint32 code32(qint64 code)
{
    return static_cast<quint32>(code & 0xFFFFFFFFLL);
}

} // namespace

Colour::Colour(qint64 code)
{
    const quint32 c = code32(code);
    // Only the low 32 bits are compared, so any code whose low 32 bits are all ones means the
    // default edge.
    if (c == code32(DefaultEdge)) {
        kind_ = Kind::Default;
        colour_ = QColor(0, 0, 0);
        return;
    }
    switch (c) {
    case code32(BackgroundColor): colour_ = QColor(255, 255, 255); return;
    case code32(LineColor): colour_ = QColor(0, 0, 0); return;
    case code32(TextColor): colour_ = QColor(0, 0, 0); return;
    default: break;
    }
    // The top byte is stored inverted as alpha: 0x80FF0000 gives red at alpha 127, and top byte 00
    // gives 255.
    colour_ = QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255 - static_cast<int>(c >> 24));
}

Colour Colour::metallic(qint64 rgb, int angle)
{
    // Only the RGB bits are kept, so a metallic colour is always opaque.
    Colour m(rgb & 0xFFFFFF);
    m.kind_ = Kind::Metal;
    m.angle_ = angle;
    return m;
}

bool Colour::isVisible() const
{
    // Default and metallic colours always count as visible; a plain one needs non-zero alpha.
    return kind_ != Kind::Plain || colour_.alpha() > 0;
}

bool Colour::drawsEdge() const
{
    return !isDefault() && isVisible();
}

QBrush Colour::brush(const QRectF &area) const
{
    if (kind_ != Kind::Metal)
        return QBrush(colour_);
    // The shading runs across the area in the direction `angle_`, clockwise from
    // the top: 90 shades from left to right, giving upright bands of light.
    const QPointF c = area.center();
    const double a = qDegreesToRadians(static_cast<double>(angle_));
    const QPointF dir(std::sin(a), -std::cos(a));
    // half is the area's half-extent along dir, so the gradient spans the area exactly: at 90° on
    // a 100×40 area it runs 50 each way from the centre.
    const double half = std::fabs(dir.x()) * area.width() / 2 + std::fabs(dir.y()) * area.height() / 2;
    QLinearGradient g(c - dir * half, c + dir * half);
    g.setColorAt(0.00, shade(colour_, -0.20));
    g.setColorAt(0.16, shade(colour_, +0.50));
    g.setColorAt(0.38, shade(colour_, +0.02));
    g.setColorAt(0.60, shade(colour_, +0.38));
    g.setColorAt(0.84, shade(colour_, -0.06));
    g.setColorAt(1.00, shade(colour_, -0.24));
    return QBrush(g);
}

QColor Colour::edgeFor(const Colour &fill) const
{
    return isDefault() ? fill.solid() : colour_;
}

Colour silverColor(int angle)
{
    return Colour::metallic(0xD4D4D4, angle);
}

Colour metalColor(qint64 c, int angle)
{
    return Colour::metallic(c, angle);
}

QFont chartFont(const QString &fontFile, double size)
{
    QString base = fontFile.toLower();
    if (base.endsWith(QLatin1String(".ttf")))
        base.chop(4);
    // "arialbd" gives bold, "arialbi" bold italic, "ariali" italic.
    const bool bold = base.endsWith(QLatin1String("bd")) || base.endsWith(QLatin1String("bi"));
    const bool italic = base.endsWith(QLatin1Char('i'));
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                   QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    // Points become pixels at 96/72: 10 pt gives 13 px, never below 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace meter
