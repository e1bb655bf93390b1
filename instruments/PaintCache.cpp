/*
 * Caches rendered still pictures in one process-wide map behind a mutex, keyed by what they show,
 * their device pixel size and their scale. drawStill measures the painter's device scale and asks
 * stillPicture for the image. On a miss, stillPicture paints into a new transparent image through
 * mapArtwork and the caller's paint function. It then stores the image, emptying the whole map
 * first if the byte budget would be passed. fittedText turns text into an outline sized to a box.
 */
#include "PaintCache.h"

#include "MeterStyle.h"

#include <QFont>
#include <QPaintDevice>
#include <QTransform>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace instruments_detail {

namespace {

struct Key {
    StillKey still;
    int width, height; // device pixels
    // Stored as an integer so that keys compare exactly: a scale of 1.5 becomes 1500000.
    qint64 scale;      // device pixels per unit, in millionths
    bool operator<(const Key &o) const
    {
        return std::tie(still.kind, still.variant, width, height, scale) <
               std::tie(o.still.kind, o.still.variant, o.width, o.height, o.scale);
    }
};

std::mutex gMutex;
std::map<Key, QImage> gStill;
// The total sizeInBytes of the images in gStill; it is read and changed only under gMutex.
qint64 gBytes = 0;
constexpr qint64 kMaxBytes = 96LL * 1024 * 1024; // everything is dropped beyond this

} // namespace

// Multiplies the device's pixel ratio by the transform's area scale. The square root of |det| is
// the geometric mean of the x and y scales, so scale(2, 0.5) counts as 1, and with dpr 2 the
// result is 2. A zero determinant counts as 1.
qreal deviceScale(const QPainter &p)
{
    qreal dpr = 1.0;
    if (p.device())
        dpr = p.device()->devicePixelRatioF();
    const QTransform t = p.worldTransform();
    const qreal s = std::sqrt(std::fabs(t.determinant()));
    qreal scale = dpr * (s > 0 ? s : 1.0);
    // The negated test also turns NaN into the 0.05 floor.
    if (!(scale > 0.05))
        scale = 0.05;
    if (scale > 16)
        scale = 16;
    return scale;
}

void mapArtwork(QPainter &p, const QRectF &target, const QSizeF &artSize)
{
    p.translate(target.topLeft());
    p.scale(target.width() / artSize.width(), target.height() / artSize.height());
}

QImage stillPicture(StillKey still, const QSizeF &size, qreal scale, const QSizeF &artSize,
                    const std::function<void(QPainter &)> &paint)
{
    // The negated comparisons reject NaN sizes as well.
    if (!(size.width() > 0) || !(size.height() > 0) || artSize.isEmpty())
        return QImage();
    // The tiny subtraction stops float noise from adding a pixel: 210 x 1.5 stays 315 even if it
    // computes as 315.0000001.
    const int pw = static_cast<int>(std::ceil(size.width() * scale - 1e-6));
    const int ph = static_cast<int>(std::ceil(size.height() * scale - 1e-6));
    if (pw <= 0 || ph <= 0 || pw > 16384 || ph > 16384)
        return QImage();
    const Key key{still, pw, ph, static_cast<qint64>(std::llround(scale * 1e6))};
    {
        // The lock covers only the lookup. Painting runs unlocked, so two threads may paint the
        // same miss.
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gStill.find(key);
        if (it != gStill.end())
            return it->second;
    }
    QImage img(pw, ph, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Painters treat a pixel ratio below 1 as 1, so a picture smaller than its
    // logical size is scaled by hand and only then marked with its ratio.
    const bool shrunk = scale < 1.0;
    if (!shrunk)
        img.setDevicePixelRatio(scale);
    {
        QPainter ip(&img);
        ip.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        if (shrunk)
            ip.scale(scale, scale);
        mapArtwork(ip, QRectF(QPointF(0, 0), size), artSize);
        paint(ip);
    }
    // Every image leaves with ratio equal to scale, so drawing it at a logical point fills `size`.
    img.setDevicePixelRatio(scale);
    std::lock_guard<std::mutex> lock(gMutex);
    // There is no eviction by age: crossing the budget empties the whole cache, and then this
    // image goes in.
    if (gBytes + img.sizeInBytes() > kMaxBytes) {
        gStill.clear();
        gBytes = 0;
    }
    // emplace fails when another thread stored the same key meanwhile. Its bytes are then not
    // counted again, but this image is still returned.
    if (gStill.emplace(key, img).second)
        gBytes += img.sizeInBytes();
    return img;
}

void drawStill(QPainter &p, const QRectF &target, StillKey key, const QSizeF &artSize,
               const std::function<void(QPainter &)> &paint)
{
    if (!p.isActive())
        return;
    const QImage img = stillPicture(key, target.size(), deviceScale(p), artSize, paint);
    if (!img.isNull())
        p.drawImage(target.topLeft(), img);
}

QPainterPath fittedText(const QString &text, const QRectF &box, bool bold, Place place)
{
    // The text is laid out at a large size and then scaled; it is measured by its ink, not by font
    // metrics.
    QFont f = meter::chartFont(bold ? QStringLiteral("arialbd.ttf") : QStringLiteral("arial.ttf"), 150);
    QPainterPath raw;
    raw.addText(0, 0, f, text);
    const QRectF ink = raw.boundingRect();
    if (ink.isEmpty())
        return QPainterPath();
    // Makes the ink exactly as tall as the box. For example, ink 180 x 100 in an 88 x 35 box gives
    // s = 0.35 and a width of 63.
    const qreal s = box.height() / ink.height();
    // A wide typeface is narrowed to the box rather than spilling over its sides.
    const qreal sx = std::min(s, box.width() / ink.width());
    const qreal w = ink.width() * sx;
    qreal left = box.left();
    if (place == Place::Centre)
        left = box.center().x() - w / 2;
    else if (place == Place::Right)
        left = box.right() - w;
    QTransform t;
    t.translate(left, box.top());
    t.scale(sx, s);
    // Applied last first: the ink's corner moves to the origin, is scaled, and then moves to the
    // box.
    t.translate(-ink.left(), -ink.top());
    return t.map(raw);
}

void clearStillCache()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gStill.clear();
    gBytes = 0;
}

} // namespace instruments_detail
