#pragma once

#include "ScaledMeter.h"

#include <QPointF>

#include <vector>

namespace meter {

// The pointer type the meters ask for: a slender needle. An angular meter draws
// every pointer as this one.
inline constexpr int TriangularPointer2 = 6;

// A round meter: rings, coloured zones along the scale, and pointers turning about
// the centre; angles are degrees clockwise from the top.
class AngularMeter : public ScaledMeter {
public:
    AngularMeter(int width, int height, Colour bgColor, Colour edgeColor, int raisedEffect)
        : ScaledMeter(width, height, bgColor, edgeColor, raisedEffect)
    {
        majorWidth_ = 2;
    }

    void setMeter(int cx, int cy, int radius, double startAngle, double endAngle);
    void addRing(int startRadius, int endRadius, Colour fillColor, Colour edgeColor = DefaultEdge);
    void addZone(double startValue, double endValue, Colour fillColor, Colour edgeColor = DefaultEdge);
    void addPointer(double value, Colour fillColor, Colour edgeColor = DefaultEdge, int pointerType = TriangularPointer2);

    // Degrees clockwise from the top at which `value` stands (clamped to the scale).
    double angleOf(double value) const;
    QPointF centre() const { return QPointF(cx_, cy_); }

protected:
    void paintBody(QPainter &p, Pass pass) const override;

private:
    double majorTickLength() const;
    bool fullCircle() const;
    void drawAxis(QPainter &p) const override;
    double tickLength(TickKind kind) const override;
    void drawTick(QPainter &p, double value, double length) const override;
    QFont labelFont() const override;
    void drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const override;
    int tickLimit() const override { return 5000; }
    bool repeatsStart(double value) const override;

    struct Ring {
        int r0, r1;
        Colour fill, edge;
    };
    struct Zone {
        double v0, v1;
        Colour fill, edge;
    };
    struct Pointer {
        double value;
        Colour fill, edge;
    };
    int cx_ = 0, cy_ = 0, radius_ = 0;
    double startAngle_ = 0, endAngle_ = 360;
    std::vector<Ring> rings_;
    std::vector<Zone> zones_;
    std::vector<Pointer> pointers_;
};

} // namespace meter
