#pragma once

#include <QChar>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <cstdint>

#include "Panel.h"

// The main window's instruments: meter pictures, the two LED-ring synchroscopes,
// the seven-segment speed read-out with its bezel, and the single-line diagram.
//
// Pure drawing: state in, pixels out. Every Paint function draws its instrument
// stretched to `target` (its aspect ratio is not kept), sharp at the painter's
// device pixel ratio. Still parts are kept per size and device pixel ratio; the
// moving parts are drawn at every call. All functions are meant for the user-
// interface thread, but they are safe to call from any one thread at a time.

// Meter kinds known to Render: MeterKind in Panel.h.

// Logical size of the picture of `meterKind`; an empty size for any other kind.
QSize MeterSize(int meterKind);

// A new picture of one meter showing `value`, at the kind's logical pixel size,
// carrying `devicePixelRatio` (so it has that many device pixels per logical one),
// opaque over its whole size (at a fractional ratio, its last device row and
// column are only partly covered).
// A value beyond the scale puts the pointer at the scale's end; the value box of the
// bar meters shows the real value with two decimals. A null image for any kind
// other than 1, 2, 3, 6 and 7. Equal arguments give equal images.
QImage Render(int meterKind, double value, qreal devicePixelRatio = 1.0);

// The settings window's preview of the pointer synchroscope: the meter at 0.
void PaintPointerScopePreview(QPainter &p, const QRectF &target);

// The 36-LED ring synchroscope: 1..36 lights LED k (10 x k degrees clockwise from
// the top), 50 lights the top LED and the SYNC lamp, anything else is the dark ring
// (100 gives the settings window's dark preview).
void PaintLed36(QPainter &p, const QRectF &target, std::int64_t dial1POS);
// The 24-LED ring synchroscope: 1..24 lights LED k, 50 the top LED and SYNC lamp,
// anything else is dark.
void PaintLed24(QPainter &p, const QRectF &target, std::int64_t dial2POS);

// The single-line diagram: 0 both breakers open, 1 field breaker 41E closed,
// 2 field and generator breakers closed. Any other value draws nothing.
void PaintSchematic(QPainter &p, const QRectF &target, std::int64_t schematic);

// The bezel of the speed read-out (drawn into the 270 x 161 canvas that holds the
// five digits and the caption "Turbine Speed (rpm)").
void PaintBezel(QPainter &p, const QRectF &target);

// The character that digit position `index` (0..4, left to right) shows for the
// speed `PV` in rpm: taken from Format(PV / 10, "##0.00") as the read-out reads it
// (digit 3 carries the lit point). ' ' for a blank position, '-' for a minus sign,
// a null QChar for an index outside 0..4.
QChar DigitChar(double PV, int index);

// What digit position `index` shows for the speed `PV`, as one number: equal
// numbers draw equal pictures.
qint64 DigitLook(double PV, int index);

// One seven-segment digit of the speed read-out for position `index` (0..4) and
// speed `PV`; draws nothing for any other index.
void PaintDigit(QPainter &p, const QRectF &target, int index, double PV);
// The same digit from its look (DigitLook()).
void PaintDigitLook(QPainter &p, const QRectF &target, qint64 look);

// One seven-segment glyph: '0'..'9', '-', or anything else for a blank (all seven
// segments unlit); `point` lights the decimal point in the bottom right corner.
void PaintDigitGlyph(QPainter &p, const QRectF &target, QChar glyph, bool point);
