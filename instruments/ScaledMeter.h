#pragma once

#include "MeterChart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

namespace meter {

// A chart with a scale: its limits, tick steps and line widths, and the walk that
// draws it. The walk lays the axis, then the ticks kind by kind (micro, minor,
// major, so that the longer ones lie on top; a place that a longer tick takes gets
// no shorter one) and last the labels at the major ticks. Each kind of meter says
// where its axis, ticks and labels go.
class ScaledMeter : public BaseChart {
public:
    using BaseChart::BaseChart;

    void setScale(double lowerLimit, double upperLimit, double majorTickInc, double minorTickInc = 0,
                  double microTickInc = 0);
    void setLineWidth(int axisWidth, int majorTickWidth = 1, int minorTickWidth = 1, int microTickWidth = 1);

protected:
    enum class TickKind { Major, Minor, Micro };

    // Draws the axis, the ticks and the labels; nothing for a scale of no range.
    void paintScale(QPainter &p) const;
    // The pen of the axis and of the ticks: black, `width` pixels, flat ends.
    static QPen scalePen(int width);

    // A range or a tick step smaller than this counts as none.
    static constexpr double kEps = 1e-9;

    double lower_ = 0, upper_ = 100, major_ = 10, minor_ = 0, micro_ = 0;
    int axisWidth_ = 1, majorWidth_ = 1, minorWidth_ = 1, microWidth_ = 1;

private:
    // Draws the axis with the pen already set.
    virtual void drawAxis(QPainter &p) const = 0;
    virtual double tickLength(TickKind kind) const = 0;
    // Draws one tick at `value`, `length` pixels long, with the pen already set.
    virtual void drawTick(QPainter &p, double value, double length) const = 0;
    virtual QFont labelFont() const = 0;
    // Draws the label `text` of the major tick at `value`, with the font and pen set.
    virtual void drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const = 0;
    // More ticks of one kind than this are not drawn at all.
    virtual int tickLimit() const = 0;
    // True for a value after the first whose tick would fall on the first one's.
    virtual bool repeatsStart(double value) const;

    // Calls `fn` with each value of the scale a whole number of `inc` from the lower limit.
    template <typename Fn>
    void eachTick(double inc, Fn &&fn) const;
};

} // namespace meter
