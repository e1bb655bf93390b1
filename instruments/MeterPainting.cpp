/*
 * Shared QPainter helpers for the meter layer: rounded outlines, stepped bevel edges, shape fills
 * and pointers. roundedRect() builds the corner geometry that paintBevel() strokes ring by ring.
 * paintPointer() fills through fillShape(), which sends a translucent solid fill through an opaque
 * offscreen layer and blends that in once.
 */
#include "MeterPainting.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace meter {

QPainterPath roundedRect(const QRectF &r, const int radii[4])
{
    // Negative radii count as 0, and none may pass half the width or height, so opposite corners
    // never overlap.
    auto rad = [&](int i) {
        const double v = std::max(0, radii[i]);
        return std::min({v, r.width() / 2, r.height() / 2});
    };
    const double tl = rad(0), tr = rad(1), br = rad(2), bl = rad(3);
    QPainterPath path;
    // The path runs clockwise from the end of the top-left corner; a negative sweep in arcTo turns
    // clockwise, e.g. the top-right arc goes from 90° (its top) to 0° (its right).
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void paintBevel(QPainter &p, const QRectF &rect, const int radii[4], int raised)
{
    // Zero gives no bevel; the sign picks the lighting and |raised| the number of 1-pixel rings.
    if (raised == 0)
        return;
    const int n = std::abs(raised);
    const QColor light(255, 255, 255, 210);
    const QColor dark(0, 0, 0, 150);
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        // The half-pixel inset centres each 1-pixel pen on whole pixels, and ring i shrinks its
        // radii by i so the rings stay concentric.
        const QRectF r = rect.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5);
        int inner[4];
        for (int k = 0; k < 4; ++k)
            inner[k] = std::max(0, radii[k] - i);
        // Along the diagonal, the first 45% is light and the last 45% dark for a raised edge,
        // swapped when sunken.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0.0, raised > 0 ? light : dark);
        g.setColorAt(0.45, raised > 0 ? light : dark);
        g.setColorAt(0.55, raised > 0 ? dark : light);
        g.setColorAt(1.0, raised > 0 ? dark : light);
        p.setPen(QPen(QBrush(g), 1.0));
        p.drawPath(roundedRect(r, inner));
    }
    p.restore();
}

void fillShape(QPainter &p, const QPolygonF &shape, const QBrush &brush)
{
    const QColor c = brush.color();
    // Patterned, opaque and fully transparent brushes need no layer and are drawn directly.
    if (brush.style() != Qt::SolidPattern || c.alpha() == 255 || c.alpha() == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(shape);
        return;
    }
    const QTransform world = p.worldTransform();
    // The layer is put back with only a scale and an offset, so a rotated, sheared or projective
    // transform is drawn directly.
    if (world.type() > QTransform::TxScale) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(shape);
        return;
    }
    // The layer covers the shape in whole device pixels.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QRectF dev = world.map(shape).boundingRect();
    // The rectangle is widened by a pixel before and two after the rounded bounds, to hold
    // antialiased edges. With a device ratio of 1, left 10.3 and width 20.4 give px left 9 and
    // width 24.
    const QRect px(static_cast<int>(std::floor(dev.left() * dpr)) - 1, static_cast<int>(std::floor(dev.top() * dpr)) - 1,
                   static_cast<int>(std::ceil(dev.width() * dpr)) + 3, static_cast<int>(std::ceil(dev.height() * dpr)) + 3);
    QImage layer(px.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // Device pixels of the layer: world transform, then the pixel ratio, then the offset.
        QTransform toLayer = world;
        toLayer *= QTransform::fromScale(dpr, dpr);
        toLayer *= QTransform::fromTranslate(-px.left(), -px.top());
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setTransform(toLayer);
        lp.setPen(Qt::NoPen);
        // The layer gets the colour fully opaque; its alpha is applied once, as opacity, when the
        // layer is drawn.
        lp.setBrush(QColor(c.red(), c.green(), c.blue()));
        lp.drawPolygon(shape);
    }
    p.save();
    p.resetTransform();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false); // laid pixel on pixel
    p.setOpacity(p.opacity() * c.alphaF());
    // Undoing the pixel ratio leaves px in device pixels, matching the layer's own coordinates.
    p.scale(1.0 / dpr, 1.0 / dpr);
    p.drawImage(px.topLeft(), layer);
    p.restore();
}

void paintPointer(QPainter &p, const QPolygonF &shape, const Colour &fill, const Colour &edge)
{
    fillShape(p, shape, fill.brush(shape.boundingRect()));
    // The edge is a 1-pixel round-joined outline over the fill.
    if (edge.drawsEdge()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(edge.solid(), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(shape);
    }
}

} // namespace meter
