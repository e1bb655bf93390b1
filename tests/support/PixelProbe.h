#pragma once

// Small helpers for reading instrument pictures pixel by pixel.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cmath>
#include <functional>

namespace probe {

// A canvas of `size` logical pixels at `dpr`, filled with `ground`, painted by `paint`.
inline QImage paintInto(QSize size, qreal dpr, const std::function<void(QPainter &)> &paint,
                        QColor ground = QColor(200, 200, 200))
{
    QImage img(static_cast<int>(std::ceil(size.width() * dpr)), static_cast<int>(std::ceil(size.height() * dpr)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(ground);
    QPainter p(&img);
    paint(p);
    p.end();
    return img;
}

// The colour at a logical point of `img` (device pixel ratio honoured).
inline QColor at(const QImage &img, QPointF logical)
{
    const qreal dpr = img.devicePixelRatio();
    const int x = static_cast<int>(std::floor(logical.x() * dpr));
    const int y = static_cast<int>(std::floor(logical.y() * dpr));
    return img.pixelColor(x, y);
}

// Maps a point of artwork of `artSize` stretched onto `target`.
inline QPointF mapArt(QPointF art, QSizeF artSize, QRectF target)
{
    return QPointF(target.left() + art.x() * target.width() / artSize.width(),
                   target.top() + art.y() * target.height() / artSize.height());
}

inline bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline QString describe(QColor c)
{
    return QStringLiteral("(%1, %2, %3, a %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Lamp colours of the LED rings: lit green, unlit dark red.
inline bool isLitLamp(QColor c)
{
    return c.green() > 180 && c.red() < 110 && c.blue() < 110;
}
inline bool isDarkLamp(QColor c)
{
    return c.red() > 120 && c.green() < 90 && c.blue() < 90;
}

} // namespace probe
