/*
 * Draws a round meter whose scale, between the base class's lower_ and upper_, runs along an arc
 * measured in degrees clockwise from the top. setMeter fixes the centre, radius and arc, and the
 * add calls only record rings, zones and pointers. paintBody then draws them in two passes. The
 * still pass paints rings, then zones, then the scale through the base's paintScale, which calls
 * back into the axis, tick and label overrides here. The moving pass paints each pointer as a
 * needle under a cached hub cap.
 */
#include "AngularMeter.h"

#include "MeterPainting.h"
#include "PaintCache.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace meter {

using instruments_detail::deviceScale;

namespace {

// Point `r` from `c` in the direction `deg` degrees clockwise from the top.
QPointF polar(QPointF c, double r, double deg)
{
    // Screen y grows downward, hence the minus: with centre (100,100), r 10 and 90 degrees the
    // point is (110,100), and at 0 degrees it is (100,90).
    const double a = qDegreesToRadians(deg);
    return QPointF(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
}

// Qt's arc angles run anticlockwise from three o'clock.
double qtAngle(double clockwiseFromTop)
{
    // For example, the top (0) becomes Qt's 90, and three o'clock (90) becomes Qt's 0.
    return 90.0 - clockwiseFromTop;
}

// A ring or a zone: `path` filled with `fill`, outlined in `edge` if that draws an edge.
void paintArea(QPainter &p, const QPainterPath &path, const QBrush &fill, const Colour &edge)
{
    // Fill first without a pen, then stroke the same path without a brush, so the 1-pixel edge
    // lies on top of the fill.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    if (edge.drawsEdge()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(edge.solid(), 1.0));
        p.drawPath(path);
    }
}

} // namespace

void AngularMeter::setMeter(int cx, int cy, int radius, double startAngle, double endAngle)
{
    cx_ = cx;
    cy_ = cy;
    // A negative radius becomes 0, which later skips the scale.
    radius_ = std::max(0, radius);
    startAngle_ = startAngle;
    endAngle_ = endAngle;
}

void AngularMeter::addRing(int startRadius, int endRadius, Colour fillColor, Colour edgeColor)
{
    rings_.push_back({startRadius, endRadius, fillColor, edgeColor});
}

void AngularMeter::addZone(double startValue, double endValue, Colour fillColor, Colour edgeColor)
{
    zones_.push_back({startValue, endValue, fillColor, edgeColor});
}

void AngularMeter::addPointer(double value, Colour fillColor, Colour edgeColor, int /*pointerType*/)
{
    // The pointer type is dropped; paintBody draws every pointer as the same needle.
    pointers_.push_back({value, fillColor, edgeColor});
}

double AngularMeter::angleOf(double value) const
{
    // Maps linearly with a degenerate range giving the start angle, NaN reading as lower_, and
    // clamping that works for either order of the bounds. With bounds 0..100 on -135..135, 50
    // gives 0 (the top) and 150 clamps to 135.
    const double range = upper_ - lower_;
    if (std::fabs(range) < kEps)
        return startAngle_;
    double v = std::isnan(value) ? lower_ : value;
    v = std::clamp(v, std::min(lower_, upper_), std::max(lower_, upper_));
    return startAngle_ + (v - lower_) / range * (endAngle_ - startAngle_);
}

double AngularMeter::majorTickLength() const
{
    // Major ticks are 11% of the radius but never under 3: radius 100 gives 11, radius 20 gives 3.
    return std::max(3.0, radius_ * 0.11);
}

bool AngularMeter::fullCircle() const
{
    return std::fabs(endAngle_ - startAngle_) >= 360 - kEps;
}

void AngularMeter::paintBody(QPainter &p, Pass pass) const
{
    const QPointF c(cx_, cy_);
    if (!pass.moving) {
        for (const Ring &ring : rings_) {
            // Radii may be given in either order; a second, inner ellipse in the same path leaves
            // a hole under the path's default odd-even fill, so a ring with r0 > 0 is an annulus.
            const double r0 = std::min(ring.r0, ring.r1), r1 = std::max(ring.r0, ring.r1);
            const QRectF outer(c.x() - r1, c.y() - r1, 2 * r1, 2 * r1);
            QPainterPath path;
            path.addEllipse(outer);
            if (r0 > 0)
                path.addEllipse(QRectF(c.x() - r0, c.y() - r0, 2 * r0, 2 * r0));
            paintArea(p, path, ring.fill.brush(outer), ring.edge);
        }

        const double outerR = radius_;
        // Zones fill the band that the major ticks occupy, from the rim inward by one major tick
        // length.
        const double innerR = std::max(0.0, radius_ - majorTickLength());
        for (const Zone &z : zones_) {
            const double a0 = angleOf(z.v0), a1 = angleOf(z.v1);
            const double span = a1 - a0;
            QPainterPath path;
            const QRectF ro(c.x() - outerR, c.y() - outerR, 2 * outerR, 2 * outerR);
            const QRectF ri(c.x() - innerR, c.y() - innerR, 2 * innerR, 2 * innerR);
            if (std::fabs(span) >= 360 - kEps) {
                path.addEllipse(ro);
                path.addEllipse(ri);
            } else {
                // Out along the outer arc from a0 (negative sweep, since Qt turns anticlockwise),
                // back along the inner arc from a1: for a0 -45 and a1 45 the outer arc goes from
                // Qt 135 to 45, the inner from 45 back to 135.
                path.arcMoveTo(ro, qtAngle(a0));
                path.arcTo(ro, qtAngle(a0), -span);
                path.arcTo(ri, qtAngle(a1), span);
                path.closeSubpath();
            }
            paintArea(p, path, z.fill.brush(ro), z.edge);
        }
        if (radius_ > 0) // a meter of no size has no scale
            paintScale(p);
        return;
    }

    for (const Pointer &ptr : pointers_) {
        const double a = angleOf(ptr.value);
        const double r = radius_;
        // A slender needle: its broad tail behind the hub, its point near the scale.
        const QPointF tail = polar(c, 0.15 * r, a + 180);
        const double tailHalf = std::max(1.5, 0.05 * r);
        QPolygonF shape;
        shape << polar(tail, tailHalf, a - 90) << polar(c, 0.95 * r, a) << polar(tail, tailHalf, a + 90);
        paintPointer(p, shape, ptr.fill, ptr.edge);

        // The hub over the needle's root: a small domed metal cap, kept as a sprite.
        const double hub = std::max(2.5, 0.075 * r);
        const int half = static_cast<int>(std::ceil(hub)) + 1;
        const QSizeF sprite(2 * half, 2 * half);
        const instruments_detail::StillKey capKey{instruments_detail::StillKind::PointerCap,
                                                  static_cast<int>(std::lround(hub * 1000))};
        const QImage cap = instruments_detail::stillPicture(
            capKey, sprite, deviceScale(p), sprite, [hub, half](QPainter &ip) {
                const QPointF m(half, half);
                QRadialGradient g(m + QPointF(-hub * 0.35, -hub * 0.35), hub * 1.3);
                g.setColorAt(0.0, QColor(0xE8, 0xE8, 0xF0));
                g.setColorAt(0.45, QColor(0x70, 0x70, 0x80));
                g.setColorAt(1.0, QColor(0x20, 0x20, 0x28));
                ip.setBrush(g);
                ip.setPen(QPen(QColor(0x10, 0x10, 0x18), 0.8));
                ip.drawEllipse(m, hub, hub);
            });
        // save and restore keep the hint change from reaching later drawing.
        p.save();
        if (p.worldTransform().type() <= QTransform::TxTranslate)
            p.setRenderHint(QPainter::SmoothPixmapTransform, false); // pixel on pixel, no filtering
        p.drawImage(QPointF(cx_ - half, cy_ - half), cap);
        p.restore();
    }
}

void AngularMeter::drawAxis(QPainter &p) const
{
    const QPointF c = centre();
    const QRectF ro(c.x() - radius_, c.y() - radius_, 2.0 * radius_, 2.0 * radius_);
    p.setBrush(Qt::NoBrush);
    if (fullCircle())
        p.drawEllipse(ro);
    else
        p.drawArc(ro, static_cast<int>(std::lround(qtAngle(startAngle_) * 16)),
                  static_cast<int>(std::lround(-(endAngle_ - startAngle_) * 16)));
}

double AngularMeter::tickLength(TickKind kind) const
{
    const double major = majorTickLength();
    switch (kind) {
    case TickKind::Major: break;
    // Minor ticks are 62% and micro ticks 38% of a major one: 6.82 and 4.18 at radius 100.
    case TickKind::Minor: return major * 0.62;
    case TickKind::Micro: return major * 0.38;
    }
    return major;
}

void AngularMeter::drawTick(QPainter &p, double value, double length) const
{
    const QPointF c = centre();
    const double a = angleOf(value);
    // Each tick runs from the rim inward by its length.
    p.drawLine(polar(c, radius_, a), polar(c, radius_ - length, a));
}

QFont AngularMeter::labelFont() const
{
    // Bold, 9 points from radius 80 upward, otherwise 8.
    return chartFont(QStringLiteral("arialbd.ttf"), radius_ >= 80 ? 9 : 8);
}

void AngularMeter::drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const
{
    // Inside the ticks, as close to them as the label's width and height allow.
    const double w = fm.horizontalAdvance(text);
    const double h = fm.capHeight();
    const double a = angleOf(value);
    const double rad = qDegreesToRadians(a);
    // Half the label's extent along the radius: h/2 at the top or bottom, w/2 at three or nine
    // o'clock, so the label's nearest side stays 2 units inside the major ticks.
    const double reach = std::fabs(std::sin(rad)) * w / 2 + std::fabs(std::cos(rad)) * h / 2;
    const QPointF mid = polar(centre(), radius_ - majorTickLength() - 2 - reach, a);
    // The text baseline sits half a cap height below the midpoint, so the capitals centre on it.
    p.drawText(QPointF(mid.x() - w / 2, mid.y() + h / 2), text);
}

bool AngularMeter::repeatsStart(double value) const
{
    // The end of a full circle is its start.
    return fullCircle() && std::fabs(std::fmod(angleOf(value) - startAngle_, 360.0)) < 1e-6;
}

} // namespace meter
