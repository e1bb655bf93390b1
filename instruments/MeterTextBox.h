#pragma once

#include "MeterStyle.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstdlib>

// Text boxes of the meter layer: a text at a point of the chart, placed against
// that point as its alignment says, on a background of its own if it has one.
namespace meter {

// Where a box stands against its point, laid out as on a numeric keypad: 1 bottom
// left, 5 centred, 9 top right. A bar meter names the side of its scale with these too.
enum Alignment {
    BottomLeft = 1,
    BottomCenter = 2,
    BottomRight = 3,
    Left = 4,
    Center = 5,
    Right = 6,
    TopLeft = 7,
    TopCenter = 8,
    TopRight = 9,
};

class BaseChart;

class TextBox {
public:
    void setBackground(Colour colour, Colour edgeColor = DefaultEdge, int raisedEffect = 0);
    // This box shows the meter's value: it is drawn with the moving parts.
    void markMoving() { moving_ = true; }
    // The box's rectangle on the chart, in chart pixels. A box wider than
    // `maxWidth` is narrowed to it, its text condensed.
    QRectF rect(double maxWidth = 1e9) const;

private:
    friend class BaseChart;
    TextBox(int x, int y, const QString &text, const QFont &font, Colour colour, int alignment, double angle,
            bool vertical);
    void paint(QPainter &p, double maxWidth) const;
    QString shownText() const;
    double textWidth() const;
    // rect() for a text of the given width.
    QRectF rect(double maxWidth, double textWidth) const;
    // Room between the text and the sides of its background, and above and below it.
    double padX() const { return hasBackground_ ? 3 + std::abs(raised_) : 0; }
    double padY() const { return hasBackground_ ? 1 + std::abs(raised_) : 0; }

    int x_, y_;
    QString text_;
    QFont font_;
    Colour colour_;
    int alignment_;
    double angle_;
    bool vertical_;
    bool hasBackground_ = false;
    Colour background_ = Transparent;
    Colour edge_ = DefaultEdge;
    int raised_ = 0;
    bool moving_ = false;
};

} // namespace meter
