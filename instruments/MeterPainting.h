#pragma once

#include "MeterStyle.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

// Painting helpers that several parts of the meter layer share.
namespace meter {

// The outline of `r` with corner radii top left, top right, bottom right, bottom
// left (each at most half the rectangle's width and height).
QPainterPath roundedRect(const QRectF &r, const int radii[4]);

// A 3D edge of |raised| pixels inside `rect`: lit from the top left when
// raised > 0, shaded there when sunken (raised < 0).
void paintBevel(QPainter &p, const QRectF &rect, const int radii[4], int raised);

// Fills `shape` with `brush`, no outline. A translucent fill is laid down opaque on
// a scratch layer and blended in at its opacity: the same picture, but far quicker
// than blending every antialiased span of the shape on its own.
void fillShape(QPainter &p, const QPolygonF &shape, const QBrush &brush);

// A pointer: `shape` filled with `fill`, outlined in `edge` if that draws an edge.
void paintPointer(QPainter &p, const QPolygonF &shape, const Colour &fill, const Colour &edge);

} // namespace meter
