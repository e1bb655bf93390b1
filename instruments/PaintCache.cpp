#include "PaintCache.h"

#include "MeterLayer.h"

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
    std::uint64_t id;
    int width, height; // device pixels
    qint64 scale;      // device pixels per unit, in millionths
    bool operator<(const Key &o) const
    {
        return std::tie(id, width, height, scale) < std::tie(o.id, o.width, o.height, o.scale);
    }
};

std::mutex gMutex;
std::map<Key, QImage> gStill;
constexpr std::size_t kMaxEntries = 512;

} // namespace

qreal deviceScale(const QPainter &p)
{
    qreal dpr = 1.0;
    if (p.device())
        dpr = p.device()->devicePixelRatioF();
    const QTransform t = p.worldTransform();
    const qreal s = std::sqrt(std::fabs(t.determinant()));
    qreal scale = dpr * (s > 0 ? s : 1.0);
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

QImage stillPicture(std::uint64_t id, const QSizeF &size, qreal scale, const QSizeF &artSize,
                    const std::function<void(QPainter &)> &paint)
{
    if (!(size.width() > 0) || !(size.height() > 0) || artSize.isEmpty())
        return QImage();
    const int pw = static_cast<int>(std::ceil(size.width() * scale - 1e-6));
    const int ph = static_cast<int>(std::ceil(size.height() * scale - 1e-6));
    if (pw <= 0 || ph <= 0 || pw > 16384 || ph > 16384)
        return QImage();
    const Key key{id, pw, ph, static_cast<qint64>(std::llround(scale * 1e6))};
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gStill.find(key);
        if (it != gStill.end())
            return it->second;
    }
    QImage img(pw, ph, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    {
        QPainter ip(&img);
        ip.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        mapArtwork(ip, QRectF(QPointF(0, 0), size), artSize);
        paint(ip);
    }
    std::lock_guard<std::mutex> lock(gMutex);
    if (gStill.size() >= kMaxEntries)
        gStill.clear();
    gStill.emplace(key, img);
    return img;
}

void drawStill(QPainter &p, const QRectF &target, std::uint64_t id, const QSizeF &artSize,
               const std::function<void(QPainter &)> &paint)
{
    if (!p.isActive())
        return;
    const QImage img = stillPicture(id, target.size(), deviceScale(p), artSize, paint);
    if (!img.isNull())
        p.drawImage(target.topLeft(), img);
}

QPainterPath fittedText(const QString &text, const QRectF &box, bool bold, Place place)
{
    QFont f = meter::chartFont(bold ? QStringLiteral("arialbd.ttf") : QStringLiteral("arial.ttf"), 150);
    QPainterPath raw;
    raw.addText(0, 0, f, text);
    const QRectF ink = raw.boundingRect();
    if (ink.isEmpty())
        return QPainterPath();
    const qreal s = box.height() / ink.height();
    const qreal w = ink.width() * s;
    qreal left = box.left();
    if (place == Place::Centre)
        left = box.center().x() - w / 2;
    else if (place == Place::Right)
        left = box.right() - w;
    QTransform t;
    t.translate(left, box.top());
    t.scale(s, s);
    t.translate(-ink.left(), -ink.top());
    return t.map(raw);
}

void clearStillCache()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gStill.clear();
}

} // namespace instruments_detail
