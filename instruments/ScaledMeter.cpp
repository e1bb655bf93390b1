/*
 * Implements the drawing walk shared by scaled meters. setScale and setLineWidth only store
 * values, and paintScale draws axis, ticks and labels through eachTick. eachTick calls back for
 * each step counted from the lower limit. Where things go is left to the subclass's drawAxis,
 * tickLength, drawTick and drawLabel.
 */
#include "ScaledMeter.h"

#include <QFontMetricsF>

#include <cmath>

namespace meter {

namespace {

QString scaleLabel(double v)
{
    // Values within 1e-12 of zero print as "0" rather than as noise like 5e-17; ten significant
    // digits hide most rounding error.
    if (std::fabs(v) < 1e-12)
        v = 0;
    return QString::number(v, 'g', 10);
}

} // namespace

void ScaledMeter::setScale(double lowerLimit, double upperLimit, double majorTickInc, double minorTickInc,
                           double microTickInc)
{
    lower_ = lowerLimit;
    upper_ = upperLimit;
    major_ = majorTickInc;
    minor_ = minorTickInc;
    micro_ = microTickInc;
}

void ScaledMeter::setLineWidth(int axisWidth, int majorTickWidth, int minorTickWidth, int microTickWidth)
{
    axisWidth_ = axisWidth;
    majorWidth_ = majorTickWidth;
    minorWidth_ = minorTickWidth;
    microWidth_ = microTickWidth;
}

bool ScaledMeter::repeatsStart(double) const
{
    return false;
}

QPen ScaledMeter::scalePen(int width)
{
    return QPen(QColor(0, 0, 0), width, Qt::SolidLine, Qt::FlatCap);
}

template <typename Fn>
void ScaledMeter::eachTick(double inc, Fn &&fn) const
{
    const double range = upper_ - lower_;
    // A step of zero or less, or more steps than tickLimit allows, draws nothing for that kind.
    if (inc <= kEps || std::fabs(range) / inc > tickLimit())
        return;
    // The small tolerance keeps a count like 2 / 0.5 = 3.9999999 at 4, giving 5 ticks. Steps run
    // downward when upper is below lower.
    const int n = static_cast<int>(std::floor(std::fabs(range) / inc + 1e-6));
    for (int i = 0; i <= n; ++i) {
        const double v = lower_ + (range > 0 ? 1 : -1) * i * inc;
        // The first value is always drawn; the default repeatsStart never skips.
        if (i > 0 && repeatsStart(v))
            continue;
        fn(v);
    }
}

void ScaledMeter::paintScale(QPainter &p) const
{
    if (std::fabs(upper_ - lower_) < kEps)
        return;

    if (axisWidth_ > 0) {
        p.setPen(scalePen(axisWidth_));
        drawAxis(p);
    }

    struct Tier {
        TickKind kind;
        double inc;
        int width;
    };
    const Tier tiers[3] = {{TickKind::Major, major_, majorWidth_},
                           {TickKind::Minor, minor_, minorWidth_},
                           {TickKind::Micro, micro_, microWidth_}};
    // True when v lies a whole number of inc from the lower limit; a tier with no step takes no
    // places.
    auto onTier = [&](double v, double inc) {
        if (inc <= kEps)
            return false;
        const double k = (v - lower_) / inc;
        return std::fabs(k - std::round(k)) < 1e-6;
    };
    // Micro first and major last, so the longer ticks lie on top.
    for (int t = 2; t >= 0; --t) {
        const Tier &tier = tiers[t];
        if (tier.width <= 0)
            continue;
        const double length = tickLength(tier.kind);
        p.setPen(scalePen(tier.width));
        eachTick(tier.inc, [&](double v) {
            // Suppression depends on a longer tier's step, not its width, so a longer tier drawn
            // at width 0 still blocks shorter ticks.
            for (int longer = 0; longer < t; ++longer) {
                if (onTier(v, tiers[longer].inc))
                    return; // a longer tick stands here
            }
            drawTick(p, v, length);
        });
    }

    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    // Labels go at each major tick, with font and pen set once for all.
    eachTick(major_, [&](double v) { drawLabel(p, fm, v, scaleLabel(v)); });
}

} // namespace meter
