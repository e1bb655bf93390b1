#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <functional>

// Helpers shared by the instrument painters: a cache of still pictures keyed by
// what they show, their size and their device pixel ratio, and text laid out as
// outlines fitted to a box (so the artwork does not depend on font metrics).
namespace instruments_detail {

// What a still picture shows. With its variant it names the picture in the cache:
// every distinct picture has a kind and variant of its own.
enum class StillKind {
    MeterFace,           // variant: the meter kind (Panel.h)
    PointerScopePreview, // the whole pointer synchroscope at 0
    PointerCap,          // variant: the cap's radius in thousandths of a pixel
    Led36Ring,
    Led24Ring,
    Bezel,
    DigitGlyph,          // variant: lit segments (bit 0 = a ... bit 6 = g) x 2, + 1 for the lit point
    SchematicBody,
};

struct StillKey {
    StillKind kind;
    int variant = 0;
};

// Device pixels per logical unit of `p` at its current transform.
qreal deviceScale(const QPainter &p);

// Draws the still picture `key` (artwork of `artSize` units, painted by `paint` in
// artwork coordinates) stretched to `target`, from the cache when it is there.
void drawStill(QPainter &p, const QRectF &target, StillKey key, const QSizeF &artSize,
               const std::function<void(QPainter &)> &paint);

// The still picture `key` at `size` logical pixels and `scale` device pixels per
// logical one, painted by `paint` in artwork coordinates the first time it is asked for.
QImage stillPicture(StillKey key, const QSizeF &size, qreal scale, const QSizeF &artSize,
                    const std::function<void(QPainter &)> &paint);

// Maps `p` so that artwork coordinates of `artSize` fill `target`.
void mapArtwork(QPainter &p, const QRectF &target, const QSizeF &artSize);

// The outline of `text` whose ink is exactly `box.height()` high, placed in `box`:
// centred, or against its left or right edge; narrowed if it is wider than the box.
enum class Place { Centre, Left, Right };
QPainterPath fittedText(const QString &text, const QRectF &box, bool bold = true, Place place = Place::Centre);

// Drops every cached picture (tests and benchmarks use it).
void clearStillCache();

} // namespace instruments_detail
