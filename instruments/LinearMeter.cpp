/*
 * Lays out and draws a bar meter on top of ScaledMeter's scale painting. setMeter fixes the bar's
 * rectangle, scale side and direction, and addZone and addPointer queue coloured spans and
 * pointers. positionOf maps a scale value to a pixel coordinate along the bar. paintBody runs once
 * per pass: the still pass fills the zones, shades and frames the bar, then calls paintScale,
 * which calls back drawAxis, tickLength, drawTick, labelFont and drawLabel; the moving pass draws
 * only the pointers. addZone places its label from the scale and bar current at the call, so those
 * should be set before zones are added.
 */
#include "LinearMeter.h"

#include "MeterPainting.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace meter {

void LinearMeter::setMeter(int leftX, int topY, int width, int height, int axisPos, bool isReversed)
{
    left_ = leftX;
    top_ = topY;
    // Negative sizes become zero, so the bar collapses to a line rather than turning inside out.
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    // Any other position puts the scale on the left.
    axisPos_ = (axisPos == Right || axisPos == TopCenter || axisPos == BottomCenter) ? axisPos : Left;
    reversed_ = isReversed;
}

TextBox *LinearMeter::addZone(double startValue, double endValue, Colour colorvalue, const QString &label)
{
    zones_.push_back({startValue, endValue, colorvalue});
    // The label's spot is fixed here from the current scale and bar; a later setScale or setMeter
    // leaves it where it is. Example: scale 0..100, a horizontal bar at left 10 and width 200, and
    // zone 20..40 give mid = 10 + 0.3 * 200 = 70.
    const double mid = positionOf((startValue + endValue) / 2);
    const int x = vertical() ? left_ + w_ / 2 : static_cast<int>(std::lround(mid));
    const int y = vertical() ? static_cast<int>(std::lround(mid)) : top_ + h_ / 2;
    // The chart owns the returned box, which is a still part; with an empty label and no
    // background, TextBox::paint draws nothing.
    return addText(x, y, label, QStringLiteral("arial.ttf"), 8, TextColor, Center, 0, false);
}

void LinearMeter::addPointer(double value, Colour fillColor, Colour edgeColor)
{
    pointers_.push_back({value, fillColor, edgeColor});
}

double LinearMeter::positionOf(double value) const
{
    // A near-zero range leaves f at 0, so every value sits at the low end, or at the high end when
    // reversed.
    const double range = upper_ - lower_;
    double f = 0;
    if (std::fabs(range) > kEps) {
        // NaN counts as the lower limit, and clamping pins out-of-range values to the ends of the
        // bar.
        const double v = std::isnan(value) ? lower_ : value;
        f = std::clamp((v - lower_) / range, 0.0, 1.0);
    }
    if (reversed_)
        f = 1 - f;
    // Vertical bars grow upward, so f = 0 is the bottom edge. Example: top 20, height 100 and f =
    // 0.25 give y = 20 + 100 - 25 = 95.
    return vertical() ? top_ + h_ - f * h_ : left_ + f * w_;
}

void LinearMeter::paintBody(QPainter &p, Pass pass) const
{
    const QRectF plot = plotArea();
    if (!pass.moving) {
        p.setPen(Qt::NoPen);
        for (const Zone &z : zones_) {
            // Zone ends may come in either order; min and fabs build the same rectangle either
            // way.
            const double a = positionOf(z.v0), b = positionOf(z.v1);
            const QRectF r = vertical() ? QRectF(plot.left(), std::min(a, b), plot.width(), std::fabs(b - a))
                                        : QRectF(std::min(a, b), plot.top(), std::fabs(b - a), plot.height());
            p.setBrush(z.fill.brush(r));
            p.drawRect(r);
        }
        // A soft shadow along the inner edges gives the bar some depth.
        QLinearGradient sh(plot.topLeft(), vertical() ? plot.topRight() : plot.bottomLeft());
        // The gradient runs across the bar's thickness: darkened at the top or left edge, clear in
        // the middle and lightened at the opposite edge.
        sh.setColorAt(0.0, QColor(0, 0, 0, 40));
        sh.setColorAt(0.3, QColor(0, 0, 0, 0));
        sh.setColorAt(0.8, QColor(255, 255, 255, 0));
        sh.setColorAt(1.0, QColor(255, 255, 255, 60));
        p.setBrush(sh);
        p.drawRect(plot);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
        // The half-pixel inset puts the 1-pixel frame line on whole pixels inside the plot.
        p.drawRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
        // The scale comes last so that its axis and ticks lie over the zones and the shading.
        paintScale(p);
        return;
    }

    // Each pointer is a five-point arrow. Its tip touches the scale-side edge, and its back end
    // reaches 5 pixels past the opposite edge. half is its half-thickness, and head is the length
    // of its pointed part.
    for (const Pointer &ptr : pointers_) {
        const double pos = positionOf(ptr.value);
        QPolygonF shape;
        const double half = 3.5;
        const double head = 7;
        if (vertical()) {
            // From beyond the far side of the bar to a point on the scale.
            const bool scaleLeft = axisPos_ == Left;
            const double tip = scaleLeft ? plot.left() + 0.5 : plot.right() - 0.5;
            const double back = scaleLeft ? plot.right() + 5 : plot.left() - 5;
            // s turns the head so that it always widens from the tip into the bar.
            const double s = scaleLeft ? 1 : -1;
            shape << QPointF(tip, pos) << QPointF(tip + s * head, pos - half) << QPointF(back, pos - half)
                  << QPointF(back, pos + half) << QPointF(tip + s * head, pos + half);
        } else {
            // In a horizontal meter, any position other than TopCenter puts the tip on the bottom
            // edge.
            const bool scaleTop = axisPos_ == TopCenter;
            const double tip = scaleTop ? plot.top() + 0.5 : plot.bottom() - 0.5;
            const double back = scaleTop ? plot.bottom() + 5 : plot.top() - 5;
            const double s = scaleTop ? 1 : -1;
            shape << QPointF(pos, tip) << QPointF(pos - half, tip + s * head) << QPointF(pos - half, back)
                  << QPointF(pos + half, back) << QPointF(pos + half, tip + s * head);
        }
        paintPointer(p, shape, ptr.fill, ptr.edge);
        // A fine light line along the pointer's back catches the light.
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
        // shape[1] and shape[2] are the head's shoulder and the back corner on the pos - half
        // side, and the highlight runs between them one pixel in.
        if (vertical())
            p.drawLine(QPointF(shape[1].x(), pos - half + 1), QPointF(shape[2].x(), pos - half + 1));
        else
            p.drawLine(QPointF(pos - half + 1, shape[1].y()), QPointF(pos - half + 1, shape[2].y()));
    }
}

void LinearMeter::drawAxis(QPainter &p) const
{
    // Along the scale side of the bar.
    const QRectF plot = plotArea();
    if (vertical()) {
        // The offset centres the line on the pixel column or row just inside the scale-side edge.
        const double x = scaleOnNearSide() ? plot.left() + 0.5 : plot.right() - 0.5;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    } else {
        const double y = scaleOnNearSide() ? plot.top() + 0.5 : plot.bottom() - 0.5;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

double LinearMeter::tickLength(TickKind kind) const
{
    // Major ticks reach 40% of the bar's thickness, at least 3 pixels. Example: a vertical bar 20
    // wide gives 8 for major ticks, 4.8 for minor and 2.8 for micro.
    const double major = std::max(3.0, (vertical() ? w_ : h_) * 0.4);
    switch (kind) {
    case TickKind::Major: break;
    case TickKind::Minor: return major * 0.6;
    case TickKind::Micro: return major * 0.35;
    }
    return major;
}

void LinearMeter::drawTick(QPainter &p, double value, double length) const
{
    const QRectF plot = plotArea();
    const bool nearSide = scaleOnNearSide();
    // Ticks sit on whole pixels so that they stay crisp.
    const double pos = std::floor(positionOf(value)) + 0.5;
    if (vertical()) {
        // Ticks start at the scale-side edge and run into the bar by their length.
        const double x0 = nearSide ? plot.left() : plot.right();
        const double x1 = nearSide ? x0 + length : x0 - length;
        p.drawLine(QPointF(x0, pos), QPointF(x1, pos));
    } else {
        const double y0 = nearSide ? plot.top() : plot.bottom();
        const double y1 = nearSide ? y0 + length : y0 - length;
        p.drawLine(QPointF(pos, y0), QPointF(pos, y1));
    }
}

QFont LinearMeter::labelFont() const
{
    return chartFont(QStringLiteral("arial.ttf"), 7);
}

void LinearMeter::drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const
{
    const QRectF plot = plotArea();
    const bool nearSide = scaleOnNearSide();
    const double edge = 1.0 + std::abs(raised()) + 1.0; // frame, its 3D edge, a pixel of air
    const double w = fm.horizontalAdvance(text);
    const double pos = std::floor(positionOf(value)) + 0.5;
    const double capH = fm.capHeight();
    if (vertical()) {
        // Labels beside the bar, narrowed if a wide typeface leaves too little room.
        const double room = nearSide ? plot.left() - 2 - edge : width() - edge - plot.right() - 2;
        // k below 1 squeezes the label sideways to fit between the chart's inner edge and the bar.
        // Example: a room of 20 and a text 25 wide give k = 0.8. When room is zero or less, the
        // label is drawn unscaled.
        const double k = (w > room && room > 0) ? room / w : 1.0;
        // On the near side the label ends 2 pixels before the bar, so its scaled width sets where
        // it starts.
        const double x = nearSide ? plot.left() - 2 - w * k : plot.right() + 2;
        p.save();
        // Lowering the baseline by half the cap height centres the capitals on the tick.
        p.translate(x, pos + capH / 2);
        p.scale(k, 1);
        p.drawText(QPointF(0, 0), text);
        p.restore();
    } else {
        // Above the bar the baseline sits 3 pixels over it. Below the bar the cap height is added,
        // so the tops of the letters sit 3 pixels under it.
        const double y = nearSide ? plot.top() - 3 : plot.bottom() + 3 + capH;
        p.drawText(QPointF(pos - w / 2, y), text);
    }
}

} // namespace meter
