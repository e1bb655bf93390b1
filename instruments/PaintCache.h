#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <functional>

// Helpers shared by the instrument painters: a cache of still pictures keyed by
// what they show, their size and their device pixel ratio, and text laid out as
// outlines fitted to a box (so the artwork does not depend on font metrics).
namespace instruments_detail {

// Device pixels per logical unit of `p` at its current transform.
qreal deviceScale(const QPainter &p);

// Draws the still picture `id` (artwork of `artSize` units, painted by `paint` in
// artwork coordinates) stretched to `target`, from the cache when it is there.
void drawStill(QPainter &p, const QRectF &target, std::uint64_t id, const QSizeF &artSize,
               const std::function<void(QPainter &)> &paint);

// The still picture `id` at `size` logical pixels and `scale` device pixels per
// logical one, painted by `paint` in artwork coordinates the first time it is asked for.
QImage stillPicture(std::uint64_t id, const QSizeF &size, qreal scale, const QSizeF &artSize,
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
