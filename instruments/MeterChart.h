#pragma once

#include "MeterStyle.h"
#include "MeterTextBox.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <memory>
#include <vector>

// The chart every meter is built on: its size, background, frame and 3D edge, and
// its text boxes. Each element is either part of the still picture or a moving
// part. Pointers are always moving parts; a text box becomes one by markMoving().
// paintStill() and paintMoving() split the drawing so that a caller can keep the
// still picture and draw only the moving parts on a copy of it; paint() draws both.
namespace meter {

class BaseChart {
public:
    BaseChart(int width, int height, Colour bgColor, Colour edgeColor, int raisedEffect);
    virtual ~BaseChart();
    BaseChart(const BaseChart &) = delete;
    BaseChart &operator=(const BaseChart &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int raised() const { return raised_; }

    void setRoundedFrame(Colour extColor = 0xFFFFFF, int r1 = 10, int r2 = -1, int r3 = -1, int r4 = -1);
    TextBox *addText(int x, int y, const QString &text, const QString &font, double fontsize,
                     Colour fontcolor = TextColor, int alignment = TopLeft, double angle = 0, bool vertical = false);
    // "2" gives two decimals, "0" none; a point is the decimal separator.
    static QString formatValue(double value, const QString &formatString);

    // A new picture of the whole chart, `dpr` device pixels per chart pixel.
    QImage makeChartPicture(qreal devicePixelRatio = 1.0) const;
    void paint(QPainter &p) const;
    void paintStill(QPainter &p) const;
    void paintMoving(QPainter &p) const;

protected:
    // Filters the elements to draw: still ones, or moving ones.
    struct Pass {
        bool moving;
        bool takes(bool elementMoving) const { return elementMoving == moving; }
    };
    virtual void paintBody(QPainter &p, Pass pass) const = 0;
    QPainterPath framePath(qreal inset = 0) const;

private:
    void paintBackground(QPainter &p) const;
    void paintBorder(QPainter &p) const;
    void paintTexts(QPainter &p, Pass pass) const;

    int width_, height_;
    Colour background_, edge_;
    int raised_;
    bool rounded_ = false;
    Colour frameOutside_ = 0xFFFFFF;
    int radii_[4] = {0, 0, 0, 0};
    std::vector<std::unique_ptr<TextBox>> texts_;
};

} // namespace meter
