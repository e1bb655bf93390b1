/*
 * Implements the chart shell that meters build on: its size, background, optional rounded frame
 * with an outside colour, border line with bevel, and the text boxes the chart owns. paintStill
 * draws the background first. It then clips to the frame while the subclass's paintBody and the
 * still text boxes draw, and afterwards adds the unclipped border. paintMoving draws only the
 * moving elements under a cheaper rectangle clip. makeChartPicture runs both passes into a new
 * transparent image.
 */
#include "MeterChart.h"

#include "MeterPainting.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace meter {

// Negative sizes are clamped to zero.
BaseChart::BaseChart(int width, int height, Colour bgColor, Colour edgeColor, int raisedEffect)
    : width_(std::max(0, width)), height_(std::max(0, height)), background_(bgColor), edge_(edgeColor),
      raised_(raisedEffect)
{
}

BaseChart::~BaseChart() = default;

void BaseChart::setRoundedFrame(Colour extColor, int r1, int r2, int r3, int r4)
{
    rounded_ = true;
    frameOutside_ = extColor;
    radii_[0] = r1;
    // A negative radius for any later corner copies the first, so setRoundedFrame(c, 8) rounds all
    // four corners by 8.
    radii_[1] = r2 < 0 ? r1 : r2;
    radii_[2] = r3 < 0 ? r1 : r3;
    radii_[3] = r4 < 0 ? r1 : r4;
}

TextBox *BaseChart::addText(int x, int y, const QString &text, const QString &font, double fontsize,
                            Colour fontcolor, int alignment, double angle, bool vertical)
{
    texts_.push_back(std::unique_ptr<TextBox>(
        new TextBox(x, y, text, chartFont(font, fontsize), fontcolor, alignment, angle, vertical)));
    // The chart keeps ownership. The pointer stays valid while the chart lives, because growing
    // the vector moves the unique_ptrs, not the boxes.
    return texts_.back().get();
}

QString BaseChart::formatValue(double value, const QString &formatString)
{
    bool ok = false;
    const int decimals = formatString.toInt(&ok);
    // Only a whole number from 0 to 12 picks fixed decimals. For example, "3" builds the pattern
    // "0.000"; anything else falls back to Str.
    if (ok && decimals >= 0 && decimals <= 12) {
        std::string pattern = "0";
        if (decimals > 0)
            pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
        return QString::fromStdString(Format(value, pattern));
    }
    return QString::fromStdString(Str(value));
}

QPainterPath BaseChart::framePath(qreal inset) const
{
    const QRectF r = QRectF(0, 0, width_, height_).adjusted(inset, inset, -inset, -inset);
    int radii[4] = {0, 0, 0, 0};
    if (rounded_) {
        for (int k = 0; k < 4; ++k)
            radii[k] = std::max(0, static_cast<int>(radii_[k] - inset));
    }
    return roundedRect(r, radii);
}

void BaseChart::paintBackground(QPainter &p) const
{
    const QRectF all(0, 0, width_, height_);
    p.save();
    p.setPen(Qt::NoPen);
    // The outside colour fills the whole rectangle first, so it shows only in the corners outside
    // the rounded background.
    if (rounded_ && frameOutside_.isVisible()) {
        p.setBrush(frameOutside_.brush(all));
        p.drawRect(all);
    }
    if (background_.isVisible()) {
        p.setBrush(background_.brush(all));
        p.drawPath(framePath());
    }
    p.restore();
}

void BaseChart::paintBorder(QPainter &p) const
{
    const QRectF all(0, 0, width_, height_);
    int radii[4] = {0, 0, 0, 0};
    if (rounded_)
        std::copy(std::begin(radii_), std::end(radii_), radii);
    int bevelInset = 0;
    if (edge_.drawsEdge()) {
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(edge_.solid(), 1.0));
        p.drawPath(framePath(0.5));
        p.restore();
        // When the edge line is drawn, the bevel moves one pixel inward and its corner radii
        // shrink to match.
        bevelInset = 1;
    }
    int inner[4];
    for (int k = 0; k < 4; ++k)
        inner[k] = std::max(0, radii[k] - bevelInset);
    paintBevel(p, all.adjusted(bevelInset, bevelInset, -bevelInset, -bevelInset), inner, raised_);
}

void BaseChart::paintTexts(QPainter &p, Pass pass) const
{
    // Boxes stay inside the frame and its 3D edge.
    const double room = width_ - 2.0 * (1 + std::abs(raised_));
    // Example: a width of 200 with raised 2 leaves room = 200 - 2 * 3 = 194 for each box.
    for (const auto &t : texts_) {
        if (pass.takes(t->moving_))
            t->paint(p, room);
    }
}

void BaseChart::paintStill(QPainter &p) const
{
    paintBackground(p);
    p.save();
    // The clip, inset one pixel from the frame, keeps the body and still text inside the rounded
    // outline. The border is drawn after restore so the clip does not cut it.
    p.setClipPath(framePath(1), Qt::IntersectClip);
    paintBody(p, Pass{false});
    paintTexts(p, Pass{false});
    p.restore();
    paintBorder(p);
}

void BaseChart::paintMoving(QPainter &p) const
{
    // Moving parts stay clear of the rounded corners, so a plain rectangle clips
    // them: much cheaper than the frame's outline.
    p.save();
    p.setClipRect(QRectF(1, 1, width_ - 2, height_ - 2), Qt::IntersectClip);
    paintBody(p, Pass{true});
    paintTexts(p, Pass{true});
    p.restore();
}

void BaseChart::paint(QPainter &p) const
{
    paintStill(p);
    paintMoving(p);
}

QImage BaseChart::makeChartPicture(qreal devicePixelRatio) const
{
    // A ratio of zero or less falls back to 1. Sizes round up so that a fractional ratio still
    // covers the chart: for example, a width of 101 at 1.5 gives 152 pixels.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage img(static_cast<int>(std::ceil(width_ * dpr)), static_cast<int>(std::ceil(height_ * dpr)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    // A transparent start leaves the corners see-through when the frame's outside colour is
    // invisible.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(p);
    return img;
}

} // namespace meter
