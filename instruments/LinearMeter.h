#pragma once

#include "ScaledMeter.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace meter {

// A bar meter: a bar of coloured zones with its scale along one side and pointers
// that slide along it.
class LinearMeter : public ScaledMeter {
public:
    using ScaledMeter::ScaledMeter;

    void setMeter(int leftX, int topY, int width, int height, int axisPos = Left, bool isReversed = false);
    // The returned box carries the zone's label (none when `label` is empty).
    TextBox *addZone(double startValue, double endValue, Colour colorvalue, const QString &label = QString());
    void addPointer(double value, Colour fillColor, Colour edgeColor = DefaultEdge);

    // The position along the scale axis (y of a vertical meter, x of a horizontal
    // one) at which `value` stands, clamped to the scale.
    double positionOf(double value) const;
    QRectF plotArea() const { return QRectF(left_, top_, w_, h_); }

protected:
    void paintBody(QPainter &p, Pass pass) const override;

private:
    bool vertical() const { return axisPos_ == Left || axisPos_ == Right; }
    // The scale lies on the left of a vertical bar or above a horizontal one.
    bool scaleOnNearSide() const { return axisPos_ == Left || axisPos_ == TopCenter; }
    void drawAxis(QPainter &p) const override;
    double tickLength(TickKind kind) const override;
    void drawTick(QPainter &p, double value, double length) const override;
    QFont labelFont() const override;
    void drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const override;
    int tickLimit() const override { return 2000; }

    struct Zone {
        double v0, v1;
        Colour fill;
    };
    struct Pointer {
        double value;
        Colour fill, edge;
    };
    int left_ = 0, top_ = 0, w_ = 0, h_ = 0, axisPos_ = Left;
    bool reversed_ = false;
    std::vector<Zone> zones_;
    std::vector<Pointer> pointers_;
};

} // namespace meter
