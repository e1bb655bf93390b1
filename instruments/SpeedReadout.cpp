// The turbine speed read-out: a charcoal bezel around a black window holding five
// seven-segment digits that read the speed in rpm with one decimal.
#include "Instruments.h"

#include "PaintCache.h"
#include "Text.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <string>

using namespace instruments_detail;

namespace {

// ---------------------------------------------------------------- bezel

const QSizeF kBezelArt(330, 212);

void paintScrew(QPainter &p, QPointF c)
{
    QRadialGradient g(c + QPointF(-2.5, -2.5), 9);
    g.setColorAt(0.0, QColor(215, 215, 215));
    g.setColorAt(0.6, QColor(120, 120, 120));
    g.setColorAt(1.0, QColor(55, 55, 55));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(g);
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(QPen(QColor(35, 35, 35), 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(-4.2, 2.2), c + QPointF(4.2, -2.2));
}

void paintBezelArtwork(QPainter &p)
{
    const QRectF all(QPointF(0, 0), kBezelArt);
    const double corner = 22;

    // The frame, transparent beyond its rounded corners.
    QLinearGradient body(all.topLeft(), all.bottomLeft());
    body.setColorAt(0.0, QColor(65, 65, 67));
    body.setColorAt(0.45, QColor(48, 48, 50));
    body.setColorAt(1.0, QColor(30, 30, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(all, corner, corner);

    // Lighter bevel along the outer edge.
    QLinearGradient bevel(all.topLeft(), all.bottomRight());
    bevel.setColorAt(0.0, QColor(140, 140, 144));
    bevel.setColorAt(0.5, QColor(85, 85, 88));
    bevel.setColorAt(1.0, QColor(45, 45, 47));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(bevel), 4));
    p.drawRoundedRect(all.adjusted(2, 2, -2, -2), corner - 2, corner - 2);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);

    // The window, sunk into the frame.
    const QRectF window(45, 45, 241, 123);
    QLinearGradient recess(window.topLeft() - QPointF(5, 5), window.bottomRight() + QPointF(5, 5));
    recess.setColorAt(0.0, QColor(12, 12, 12));
    recess.setColorAt(0.5, QColor(40, 40, 42));
    recess.setColorAt(1.0, QColor(105, 105, 108));
    p.setPen(Qt::NoPen);
    p.setBrush(recess);
    p.drawRoundedRect(window.adjusted(-5, -5, 5, 5), 6, 6);
    p.setBrush(Qt::black);
    p.drawRect(window);

    for (const QPointF c : {QPointF(20, 20), QPointF(310, 20), QPointF(20, 192), QPointF(310, 192)})
        paintScrew(p, c);
}

// ---------------------------------------------------------------- digits

const QSizeF kGlyphArt(460, 769);
const QColor kSegmentOn(252, 49, 7);
const QColor kSegmentOff(16, 16, 16);

// Segment layout before the slant: the digit stands upright in x 48.5..355.5,
// y 52..716; the slant then leans its top to the right.
constexpr double kL = 48.5, kR = 355.5, kT = 52, kB = 716;
constexpr double kThick = 58, kGap = 5;
constexpr double kSlant = 58.0 / 664.0;
const QPointF kPointCentre(429.5, 685);
constexpr double kPointRadius = 29.5;

QPointF slanted(double x, double y)
{
    return QPointF(x + kSlant * (kB - y), y);
}

QPolygonF horizontalSegment(double yc)
{
    const double x0 = kL + kThick / 2 + kGap, x1 = kR - kThick / 2 - kGap, h = kThick / 2;
    return QPolygonF() << slanted(x0, yc) << slanted(x0 + h, yc - h) << slanted(x1 - h, yc - h) << slanted(x1, yc)
                       << slanted(x1 - h, yc + h) << slanted(x0 + h, yc + h);
}

QPolygonF verticalSegment(double xc, double y0, double y1)
{
    const double h = kThick / 2;
    return QPolygonF() << slanted(xc, y0) << slanted(xc + h, y0 + h) << slanted(xc + h, y1 - h) << slanted(xc, y1)
                       << slanted(xc - h, y1 - h) << slanted(xc - h, y0 + h);
}

// Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left),
// f (upper left), g (middle).
std::array<QPolygonF, 7> segments()
{
    const double mid = (kT + kB) / 2;
    const double top = kT + kThick / 2, bottom = kB - kThick / 2;
    const double left = kL + kThick / 2, right = kR - kThick / 2;
    return {horizontalSegment(top),
            verticalSegment(right, top + kGap, mid - kGap),
            verticalSegment(right, mid + kGap, bottom - kGap),
            horizontalSegment(bottom),
            verticalSegment(left, mid + kGap, bottom - kGap),
            verticalSegment(left, top + kGap, mid - kGap),
            horizontalSegment(mid)};
}

// Lit segments per glyph, bit 0 = a ... bit 6 = g.
int litSegments(QChar glyph)
{
    static constexpr int digits[10] = {
        0b0111111, // 0: a b c d e f
        0b0000110, // 1: b c
        0b1011011, // 2: a b d e g
        0b1001111, // 3: a b c d g
        0b1100110, // 4: b c f g
        0b1101101, // 5: a c d f g
        0b1111101, // 6: a c d e f g
        0b0000111, // 7: a b c
        0b1111111, // 8: all
        0b1101111, // 9: a b c d f g
    };
    if (glyph >= QLatin1Char('0') && glyph <= QLatin1Char('9'))
        return digits[glyph.unicode() - '0'];
    if (glyph == QLatin1Char('-'))
        return 0b1000000;
    return 0;
}

void paintGlyphArtwork(QPainter &p, int lit, bool point)
{
    const auto segs = segments();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush((lit >> i) & 1 ? kSegmentOn : kSegmentOff);
        p.drawPolygon(segs[static_cast<std::size_t>(i)]);
    }
    if (point) {
        p.setBrush(kSegmentOn);
        p.drawEllipse(kPointCentre, kPointRadius, kPointRadius);
    }
}

} // namespace

void PaintBezel(QPainter &p, const QRectF &target)
{
    drawStill(p, target, {StillKind::Bezel}, kBezelArt, [](QPainter &ip) { paintBezelArtwork(ip); });
}

QChar DigitChar(double PV, int index)
{
    if (index < 0 || index > 4)
        return QChar();
    const std::string s = Format(PV / 10, "##0.00");
    const std::size_t n = s.size();
    // Position in the text counted from its end (1 = the last character).
    static constexpr std::size_t fromEnd[5] = {6, 5, 4, 2, 1};
    const std::size_t k = fromEnd[index];
    if (n < k)
        return QLatin1Char(' ');
    const char c = s[n - k];
    if (c == '-' || (c >= '0' && c <= '9'))
        return QLatin1Char(c);
    return QLatin1Char(' '); // not a number: the position stays dark
}

void PaintDigitGlyph(QPainter &p, const QRectF &target, QChar glyph, bool point)
{
    const int lit = litSegments(glyph);
    const StillKey key{StillKind::DigitGlyph, lit * 2 + (point ? 1 : 0)};
    drawStill(p, target, key, kGlyphArt, [lit, point](QPainter &ip) { paintGlyphArtwork(ip, lit, point); });
}

namespace {

// The fourth digit carries the point, so the five read as rpm with one decimal.
bool carriesPoint(int index, QChar c)
{
    return index == 3 && c.isDigit();
}

} // namespace

qint64 DigitLook(double PV, int index)
{
    const QChar c = DigitChar(PV, index);
    return qint64(c.unicode()) * 2 + (carriesPoint(index, c) ? 1 : 0);
}

void PaintDigit(QPainter &p, const QRectF &target, int index, double PV)
{
    PaintDigitLook(p, target, DigitLook(PV, index));
}

void PaintDigitLook(QPainter &p, const QRectF &target, qint64 look)
{
    const QChar c(char16_t(look / 2));
    if (c.isNull())
        return;
    PaintDigitGlyph(p, target, c, look % 2 != 0);
}
