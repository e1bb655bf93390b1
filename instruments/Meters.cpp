// The meter pictures: pointer synchroscope, kV and Hz bar meters, tap position.
#include "Instruments.h"

#include "MeterLayer.h"
#include "PaintCache.h"

#include <cmath>
#include <memory>

using namespace meter;
using instruments_detail::StillKind;

namespace {

// Builds the 210 x 210 pointer synchroscope over a full 0..360 scale. Majors come only every 360,
// minors every 15 and micros every 3, and a zone covers the whole scale.
std::unique_ptr<BaseChart> synchroscope(double value)
{
    auto m = std::make_unique<AngularMeter>(210, 210, silverColor(90), 0x000000, -2);
    m->setRoundedFrame(0xFFFFFF, 10, -1, -1, -1);
    m->setMeter(105, 105, 90, 0, 360);
    m->setScale(0, 360, 360, 15, 3);
    m->setLineWidth(0, 2, 1, 1);
    m->addRing(0, 140, metalColor(0x9999DD, 90), DefaultEdge);
    m->addRing(138, 140, 0x6666FF, DefaultEdge);
    m->addZone(0, 360, 0x99FF99, DefaultEdge);
    m->addText(100, 125, QStringLiteral("SYNCHROSCOPE"), QStringLiteral("arialbd.ttf"), 9, TextColor, Center, 0,
               false);
    m->addPointer(value, 0x40333399, DefaultEdge, TriangularPointer2);
    return m;
}

// Builds a 50 x 165 bar meter from lower to upper with a major tick every `major` and no minor or
// micro ticks. The title sits at its top and the value box at its bottom.
std::unique_ptr<BaseChart> barMeter(const QString &title, double lower, double upper, double major, double value)
{
    auto m = std::make_unique<LinearMeter>(50, 165, silverColor(90), 0x000000, -2);
    m->setMeter(25, 30, 15, 100, Left, false);
    m->setScale(lower, upper, major, 0, 0);
    m->addZone(lower, upper, 0xFFFF66, QString());
    m->addPointer(value, 0x000080, DefaultEdge);
    // The title box keeps a coloured background with no raised effect.
    TextBox *titleBox = m->addText(25, 5, title, QStringLiteral("arialbd.ttf"), 8, 0x000088, TopCenter, 0, false);
    titleBox->setBackground(0x9999FF, DefaultEdge, 0);
    const QString shown = BaseChart::formatValue(value, QStringLiteral("2"));
    TextBox *valueBox = m->addText(25, 160, shown, QStringLiteral("arial.ttf"), 8, 0xFFFFFF, BottomCenter, 0,
                                   false);
    valueBox->setBackground(0x000000, 0x000000, -1);
    // Marks the value box so it is painted with the pointer on each render, not into the cached
    // still picture; the title stays in the still.
    valueBox->markMoving();
    return m;
}

std::unique_ptr<BaseChart> tapPosition(double value)
{
    auto m = std::make_unique<AngularMeter>(140, 125, silverColor(90), 0x000000, 2);
    m->setRoundedFrame(0xFFFFFF, 10, -1, -1, -1);
    m->setMeter(70, 70, 60, -120, 120);
    m->setScale(1, 13, 1, 1, 1);
    m->addText(70, 105, QStringLiteral("TAP pos"), QStringLiteral("arialbd.ttf"), 12, TextColor, Center, 0, false);
    m->addPointer(value, 0x40666699, 0x000000, TriangularPointer2);
    return m;
}

// An unknown kind gives null, which Render turns into a null image. Both Hz meters span two hertz
// around their nominal in 0.5 steps.
std::unique_ptr<BaseChart> buildMeter(int kind, double value)
{
    switch (kind) {
    case SynchroscopeMeter: return synchroscope(value);
    case KvMeter: return barMeter(QStringLiteral("kV"), 215, 245, 5, value);
    case HzMeter50: return barMeter(QStringLiteral("Hz"), 49, 51, 0.5, value);
    case TapPosMeter: return tapPosition(value);
    case HzMeter60: return barMeter(QStringLiteral("Hz"), 59, 61, 0.5, value);
    default: return nullptr;
    }
}

// Ratios outside 0.25..8 fall back to 1, and so does NaN, since both comparisons fail for it.
qreal sanePixelRatio(qreal dpr)
{
    return (dpr >= 0.25 && dpr <= 8) ? dpr : 1.0;
}

} // namespace

// These sizes must match the charts buildMeter makes, because Render asks the cache for the face
// at this size.
QSize MeterSize(int meterKind)
{
    switch (meterKind) {
    case SynchroscopeMeter: return QSize(210, 210);
    case KvMeter:
    case HzMeter50:
    case HzMeter60: return QSize(50, 165);
    case TapPosMeter: return QSize(140, 125);
    default: return QSize();
    }
}

QImage Render(int meterKind, double value, qreal devicePixelRatio)
{
    // The still is cached under the kind alone, so the first render's face serves every later
    // value. paintStill must therefore not depend on the value.
    const std::unique_ptr<BaseChart> chart = buildMeter(meterKind, value);
    if (!chart)
        return QImage();
    const qreal dpr = sanePixelRatio(devicePixelRatio);
    const QSize size = MeterSize(meterKind);

    // The still picture of the kind comes from the cache; the pointer and the value
    // box are drawn on a copy of it.
    QImage img = instruments_detail::stillPicture({StillKind::MeterFace, meterKind}, size, dpr, size,
                                                  [&chart](QPainter &ip) { chart->paintStill(ip); })
                     .copy();
    // The copy is separate from the cached image, so painting the moving parts leaves the cache
    // untouched. Setting the ratio lets the painter work in logical units.
    img.setDevicePixelRatio(dpr);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Pointer and value box are drawn afresh on every call.
    chart->paintMoving(p);
    p.end();
    return img;
}

// The preview paints the whole chart, pointer at 0, as one still whose key has no variant, so it
// is drawn once per size and scale.
void PaintPointerScopePreview(QPainter &p, const QRectF &target)
{
    const std::unique_ptr<BaseChart> chart = synchroscope(0.0);
    instruments_detail::drawStill(p, target, {StillKind::PointerScopePreview}, QSizeF(210, 210),
                                  [&chart](QPainter &ip) { chart->paint(ip); });
}
