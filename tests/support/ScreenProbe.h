#pragma once

// What a window shows on screen against a fresh render of it, device pixel for
// device pixel. The screen is read from the window's backing store, which holds
// device pixels on every platform (the offscreen platform's grabWindow() does
// not at a fractional pixel ratio). Include it only where QtWidgets is linked.

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace screen {

// Delivers the pending update requests, and with them the repaints they bring.
inline void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What `window` shows now: a copy of its backing store, or a null image where the
// backing store is not a picture in memory.
inline QImage shown(QWidget *window)
{
    QBackingStore *store = window->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return QImage();
    return static_cast<QImage *>(device)->copy();
}

struct Difference {
    long long pixels = 0;
    QRect where;  // device pixels
    QString describe() const
    {
        return QStringLiteral("%1 device pixels differ, within %2x%3 at (%4, %5)")
            .arg(pixels).arg(where.width()).arg(where.height()).arg(where.x()).arg(where.y());
    }
};

// Where two pictures of one window differ, over the area both cover, colour only
// (a window is opaque; its backing store may carry no alpha).
inline Difference compare(const QImage &a, const QImage &b)
{
    const QImage ca = a.convertToFormat(QImage::Format_RGB32);
    const QImage cb = b.convertToFormat(QImage::Format_RGB32);
    Difference d;
    const int w = std::min(ca.width(), cb.width());
    const int h = std::min(ca.height(), cb.height());
    for (int y = 0; y < h; ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(ca.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(cb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) {
                ++d.pixels;
                d.where |= QRect(x, y, 1, 1);
            }
        }
    }
    return d;
}

// How the screen differs from a fresh render of `window`, once its pending
// repaints are done. A window whose screen cannot be read counts as differing.
inline Difference againstFreshRender(QWidget *window)
{
    settle();
    const QImage onScreen = shown(window);
    if (onScreen.isNull())
        return Difference{-1, QRect()};
    return compare(onScreen, window->grab().toImage());
}

} // namespace screen
