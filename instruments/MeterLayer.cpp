/*
 * Holds the shared painting helpers and the bodies of the colour, text box, chart and meter
 * classes. Colour turns a packed code into a QColor or a metallic gradient brush. TextBox
 * measures, aligns and draws one label. BaseChart draws frame, background and text in a still pass
 * and a moving pass. ScaledMeter walks the tick tiers and calls a subclass's hooks for axis, ticks
 * and labels. AngularMeter and LinearMeter map values to angles or bar positions, drawing zones in
 * the still pass and pointers in the moving pass.
 */
#include "MeterLayer.h"

#include "PaintCache.h"
#include "Text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace meter {

using instruments_detail::deviceScale;

namespace {

// Threshold below which a scale range or tick increment counts as zero.
constexpr double kEps = 1e-9;

// Moves each channel of `c` toward white (t > 0) or black (t < 0).
QColor shade(const QColor &c, double t)
{
    auto ch = [t](int v) {
        // Example: t = 0.5 on a channel of 100 gives 100 + 155 * 0.5 = 177.5, rounded to 178, and
        // t = -0.2 gives 80. Alpha is left unchanged.
        const double d = t >= 0 ? v + (255 - v) * t : v * (1 + t);
        return std::clamp(static_cast<int>(std::lround(d)), 0, 255);
    };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

// Point `r` from `c` in the direction `deg` degrees clockwise from the top.
QPointF polar(QPointF c, double r, double deg)
{
    const double a = qDegreesToRadians(deg);
    // Cosine is subtracted because screen y grows downward: 0 degrees points up and 90 points
    // right.
    return QPointF(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
}

// Qt's arc angles run anticlockwise from three o'clock.
double qtAngle(double clockwiseFromTop)
{
    // Example: 0 (top) becomes 90, and 90 (right) becomes 0.
    return 90.0 - clockwiseFromTop;
}

QPainterPath roundedRect(const QRectF &r, const int radii[4])
{
    // Each radius is capped at half the rectangle's width and height so that corners cannot
    // overlap; negative radii count as zero.
    auto rad = [&](int i) {
        const double v = std::max(0, radii[i]);
        return std::min({v, r.width() / 2, r.height() / 2});
    };
    const double tl = rad(0), tr = rad(1), br = rad(2), bl = rad(3);
    QPainterPath path;
    // The outline starts after the top-left corner and runs clockwise on screen. Each corner is an
    // arc with a -90 degree sweep, which Qt draws clockwise.
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// A 3D edge of |raised| pixels inside `outline`: lit from the top left when
// raised > 0, shaded there when sunken (raised < 0).
void paintBevel(QPainter &p, const QRectF &rect, const int radii[4], int raised)
{
    if (raised == 0)
        return;
    const int n = std::abs(raised);
    const QColor light(255, 255, 255, 210);
    const QColor dark(0, 0, 0, 150);
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        // Each ring steps one pixel inward, and the half-pixel offset centres its 1-pixel stroke
        // on a pixel. Corner radii shrink by the same step.
        const QRectF r = rect.adjusted(i + 0.5, i + 0.5, -i - 0.5, -i - 0.5);
        int inner[4];
        for (int k = 0; k < 4; ++k)
            inner[k] = std::max(0, radii[k] - i);
        // The diagonal gradient switches tone around its middle. The top-left half gets the first
        // colour and the bottom-right half the second, so raised and sunken edges swap light and
        // dark.
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0.0, raised > 0 ? light : dark);
        g.setColorAt(0.45, raised > 0 ? light : dark);
        g.setColorAt(0.55, raised > 0 ? dark : light);
        g.setColorAt(1.0, raised > 0 ? dark : light);
        p.setPen(QPen(QBrush(g), 1.0));
        p.drawPath(roundedRect(r, inner));
    }
    p.restore();
}

// Fills `shape` with `brush`. A translucent fill is laid down opaque on a scratch
// layer and blended in at its opacity: the same picture, but far quicker than
// blending every antialiased span of the shape on its own.
void fillShape(QPainter &p, const QPolygonF &shape, const QBrush &brush)
{
    const QColor c = brush.color();
    // Gradient or pattern brushes, opaque colours and fully clear ones are drawn directly; only a
    // translucent solid colour goes through the layer.
    if (brush.style() != Qt::SolidPattern || c.alpha() == 255 || c.alpha() == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(shape);
        return;
    }
    const QTransform world = p.worldTransform();
    // A rotated, sheared or projective transform does not map onto an axis-aligned pixel grid, so
    // it too is drawn directly.
    if (world.type() > QTransform::TxScale) {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(shape);
        return;
    }
    // The layer covers the shape in whole device pixels.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QRectF dev = world.map(shape).boundingRect();
    // One pixel of margin before the shape, and three added to its size, leave room for
    // antialiased edges and rounding. Example: x from 10.3 to 20.8 at dpr 2 gives left 19 and
    // width ceil(21) + 3 = 24.
    const QRect px(static_cast<int>(std::floor(dev.left() * dpr)) - 1, static_cast<int>(std::floor(dev.top() * dpr)) - 1,
                   static_cast<int>(std::ceil(dev.width() * dpr)) + 3, static_cast<int>(std::ceil(dev.height() * dpr)) + 3);
    QImage layer(px.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // Device pixels of the layer: world transform, then the pixel ratio, then the offset.
        QTransform toLayer = world;
        toLayer *= QTransform::fromScale(dpr, dpr);
        toLayer *= QTransform::fromTranslate(-px.left(), -px.top());
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setTransform(toLayer);
        lp.setPen(Qt::NoPen);
        // The colour is laid down at full alpha, and its opacity is applied once when the layer is
        // blended.
        lp.setBrush(QColor(c.red(), c.green(), c.blue()));
        lp.drawPolygon(shape);
    }
    p.save();
    // The layer is in device pixels, so the world transform is dropped and the 1/dpr scale maps
    // each layer pixel onto one device pixel.
    p.resetTransform();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false); // laid pixel on pixel
    // Multiplying keeps any opacity the caller had already set.
    p.setOpacity(p.opacity() * c.alphaF());
    p.scale(1.0 / dpr, 1.0 / dpr);
    p.drawImage(px.topLeft(), layer);
    p.restore();
}

QString scaleLabel(double v)
{
    // Values within 1e-12 of zero, such as leftovers from summing increments, print as 0 rather
    // than as a tiny exponent. At most ten significant digits are shown.
    if (std::fabs(v) < 1e-12)
        v = 0;
    return QString::number(v, 'g', 10);
}

} // namespace

// ---------------------------------------------------------------- Colour

Colour::Colour(qint64 code)
{
    // Only the low 32 bits count. The all-ones code marks the default colour, which is black
    // wherever a plain colour is needed.
    const auto c = static_cast<quint32>(code & 0xFFFFFFFFLL);
    if (c == 0xFFFFFFFFu) {
        kind_ = Kind::Default;
        colour_ = QColor(0, 0, 0);
        return;
    }
    switch (c) {
    case 0xFFFF0000u: colour_ = QColor(255, 255, 255); return; // background
    case 0xFFFF0001u: colour_ = QColor(0, 0, 0); return;       // lines
    case 0xFFFF0002u: colour_ = QColor(0, 0, 0); return;       // text
    default: break;
    }
    // The top byte is transparency, not opacity: 0x00 gives alpha 255, and 0x80FF0000 is red with
    // alpha 127.
    colour_ = QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255 - static_cast<int>(c >> 24));
}

Colour Colour::metallic(qint64 rgb, int angle)
{
    // The top byte is masked off, so a metallic colour is always opaque.
    Colour m(rgb & 0xFFFFFF);
    m.kind_ = Kind::Metal;
    m.angle_ = angle;
    return m;
}

bool Colour::isVisible() const
{
    // Default and metallic colours always count as visible; a plain colour counts only when its
    // alpha is above zero.
    return kind_ != Kind::Plain || colour_.alpha() > 0;
}

QBrush Colour::brush(const QRectF &area) const
{
    if (kind_ != Kind::Metal)
        return QBrush(colour_);
    // The shading runs across the area in the direction `angle_`, clockwise from
    // the top: 90 shades from left to right, giving upright bands of light.
    const QPointF c = area.center();
    const double a = qDegreesToRadians(static_cast<double>(angle_));
    const QPointF dir(std::sin(a), -std::cos(a));
    // half is the area's extent along the shading direction, so the gradient spans edge to edge.
    // At 90 degrees, dir is (1, 0) and half is width / 2.
    const double half = std::fabs(dir.x()) * area.width() / 2 + std::fabs(dir.y()) * area.height() / 2;
    QLinearGradient g(c - dir * half, c + dir * half);
    // The stops alternate darker and lighter bands across the area; for example, +0.50 lifts each
    // channel halfway to white.
    g.setColorAt(0.00, shade(colour_, -0.20));
    g.setColorAt(0.16, shade(colour_, +0.50));
    g.setColorAt(0.38, shade(colour_, +0.02));
    g.setColorAt(0.60, shade(colour_, +0.38));
    g.setColorAt(0.84, shade(colour_, -0.06));
    g.setColorAt(1.00, shade(colour_, -0.24));
    return QBrush(g);
}

QColor Colour::edgeFor(const Colour &fill) const
{
    // A default edge takes the fill's own solid colour.
    return isDefault() ? fill.solid() : colour_;
}

Colour silverColor(int angle)
{
    return Colour::metallic(0xD4D4D4, angle);
}

Colour metalColor(qint64 c, int angle)
{
    return Colour::metallic(c, angle);
}

QFont chartFont(const QString &fontFile, double size)
{
    // Only the file name's ending is read. A .ttf suffix is dropped, a trailing bd or bi sets
    // bold, and a trailing i sets italic: arialbd.ttf gives bold, and arialbi.ttf gives bold
    // italic.
    QString base = fontFile.toLower();
    if (base.endsWith(QLatin1String(".ttf")))
        base.chop(4);
    const bool bold = base.endsWith(QLatin1String("bd")) || base.endsWith(QLatin1String("bi"));
    const bool italic = base.endsWith(QLatin1Char('i'));
    QFont f;
    // The face always comes from this fallback list, whatever family the file name names.
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"),
                   QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    // Points convert at 96 pixels per inch, so 8 points gives 10.67 pixels, rounded to 11. The
    // size never drops below 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(int x, int y, const QString &text, const QFont &font, Colour colour, int alignment, double angle,
                 bool vertical)
    : x_(x), y_(y), text_(text), font_(font), colour_(colour), alignment_(alignment), angle_(angle),
      vertical_(vertical)
{
}

void TextBox::setBackground(Colour colour, Colour edgeColor, int raisedEffect)
{
    hasBackground_ = true;
    background_ = colour;
    edge_ = edgeColor;
    raised_ = raisedEffect;
}

QString TextBox::shownText() const
{
    if (!vertical_)
        return text_;
    // Upright letters, one under the other.
    QStringList letters;
    for (const QChar ch : text_)
        letters << QString(ch);
    return letters.join(QLatin1Char('\n'));
}

double TextBox::textWidth() const
{
    const QFontMetricsF fm(font_);
    double w = 0;
    // The widest line sets the width, so vertical text is as wide as its widest character.
    for (const QString &l : shownText().split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

QRectF TextBox::rect(double maxWidth) const
{
    const QFontMetricsF fm(font_);
    // There is one more line than there are newlines, and each line takes the font's full line
    // height.
    const int lines = static_cast<int>(shownText().count(QLatin1Char('\n'))) + 1;
    const double h = fm.height() * lines;
    // Padding applies only with a background: 3 pixels across and 1 down, each plus the bevel
    // width.
    const double padX = hasBackground_ ? 3 + std::abs(raised_) : 0;
    const double padY = hasBackground_ ? 1 + std::abs(raised_) : 0;
    // The box never exceeds maxWidth, so a long text can outgrow its box, and paint then condenses
    // the text.
    const double bw = std::min(std::ceil(textWidth() + 2 * padX), std::floor(maxWidth));
    const double bh = std::ceil(h + 2 * padY);

    double left = x_, top = y_;
    // Horizontally, left-hand alignments start at x and centred ones straddle it. Any other value
    // ends the box at x.
    switch (alignment_) {
    case BottomLeft: case Left: case TopLeft: left = x_; break;
    case BottomCenter: case Center: case TopCenter: left = x_ - bw / 2; break;
    default: left = x_ - bw; break;
    }
    // Vertically, top alignments start at y and middle ones straddle it. Any other value ends the
    // box at y.
    switch (alignment_) {
    case TopLeft: case TopCenter: case TopRight: top = y_; break;
    case Left: case Center: case Right: top = y_ - bh / 2; break;
    default: top = y_ - bh; break;
    }
    // Corners round to whole pixels, while the size stays as computed.
    return QRectF(std::round(left), std::round(top), bw, bh);
}

void TextBox::paint(QPainter &p, double maxWidth) const
{
    // An empty text without a background draws nothing.
    if (text_.isEmpty() && !hasBackground_)
        return;
    p.save();
    // Rotation turns about the anchor point (x, y), so the box pivots around the spot it was
    // placed at.
    if (angle_ != 0) {
        p.translate(x_, y_);
        p.rotate(angle_);
        p.translate(-x_, -y_);
    }
    const QRectF r = rect(maxWidth);
    if (hasBackground_) {
        if (background_.isVisible()) {
            p.setPen(Qt::NoPen);
            p.setBrush(background_.brush(r));
            p.drawRect(r);
        }
        if (!edge_.isDefault() && edge_.isVisible()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(edge_.solid(), 1.0));
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const int none[4] = {0, 0, 0, 0};
        // With an edge line, the bevel sits one pixel inside it. Box corners are always square.
        paintBevel(p, edge_.isDefault() ? r : r.adjusted(1, 1, -1, -1), none, raised_);
    }
    p.setFont(font_);
    p.setPen(colour_.solid());
    const double padX = hasBackground_ ? 3 + std::abs(raised_) : 0;
    const double room = r.width() - 2 * padX;
    const double w = textWidth();
    // Example: a room of 100 and a text 125 wide give k = 0.8. Scaling about the box's centre
    // keeps the text centred, and the text rectangle is widened to the full text width so centring
    // uses the whole text.
    if (w > room && room > 0) {
        // Too wide for the chart: condensed, so that every character stays legible.
        const double k = room / w;
        p.translate(r.center().x(), 0);
        p.scale(k, 1);
        p.translate(-r.center().x(), 0);
        p.drawText(QRectF(r.center().x() - w / 2 - 1, r.top(), w + 2, r.height()), Qt::AlignCenter, shownText());
    } else {
        p.drawText(r, Qt::AlignCenter, shownText());
    }
    p.restore();
}

// ---------------------------------------------------------------- BaseChart

BaseChart::BaseChart(int width, int height, Colour bgColor, Colour edgeColor, int raisedEffect)
    : width_(std::max(0, width)), height_(std::max(0, height)), background_(bgColor), edge_(edgeColor),
      raised_(raisedEffect)
{
}

BaseChart::~BaseChart() = default;

void BaseChart::setRoundedFrame(Colour extColor, int r1, int r2, int r3, int r4)
{
    rounded_ = true;
    frameOutside_ = extColor;
    radii_[0] = r1;
    // Corners given as -1 take r1's radius.
    radii_[1] = r2 < 0 ? r1 : r2;
    radii_[2] = r3 < 0 ? r1 : r3;
    radii_[3] = r4 < 0 ? r1 : r4;
}

TextBox *BaseChart::addText(int x, int y, const QString &text, const QString &font, double fontsize,
                            Colour fontcolor, int alignment, double angle, bool vertical)
{
    // The returned pointer stays valid while the chart lives, since the vector owns each box
    // through a unique_ptr.
    texts_.push_back(std::unique_ptr<TextBox>(
        new TextBox(x, y, text, chartFont(font, fontsize), fontcolor, alignment, angle, vertical)));
    return texts_.back().get();
}

QString BaseChart::formatValue(double value, const QString &formatString)
{
    bool ok = false;
    const int decimals = formatString.toInt(&ok);
    // Example: "2" yields the pattern "0.00"; "abc", "-1" or "13" fall back to Str.
    if (ok && decimals >= 0 && decimals <= 12) {
        std::string pattern = "0";
        if (decimals > 0)
            pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
        return QString::fromStdString(Format(value, pattern));
    }
    return QString::fromStdString(Str(value));
}

QPainterPath BaseChart::framePath(qreal inset) const
{
    const QRectF r = QRectF(0, 0, width_, height_).adjusted(inset, inset, -inset, -inset);
    int radii[4] = {0, 0, 0, 0};
    if (rounded_) {
        for (int k = 0; k < 4; ++k)
            radii[k] = std::max(0, static_cast<int>(radii_[k] - inset));
    }
    return roundedRect(r, radii);
}

void BaseChart::paintBackground(QPainter &p) const
{
    const QRectF all(0, 0, width_, height_);
    p.save();
    p.setPen(Qt::NoPen);
    // Filling the full rectangle with the outside colour leaves it showing only in the corners the
    // rounded background misses.
    if (rounded_ && frameOutside_.isVisible()) {
        p.setBrush(frameOutside_.brush(all));
        p.drawRect(all);
    }
    if (background_.isVisible()) {
        p.setBrush(background_.brush(all));
        p.drawPath(framePath());
    }
    p.restore();
}

void BaseChart::paintBorder(QPainter &p) const
{
    const QRectF all(0, 0, width_, height_);
    int radii[4] = {0, 0, 0, 0};
    if (rounded_)
        std::copy(std::begin(radii_), std::end(radii_), radii);
    int bevelInset = 0;
    // An edge line is drawn only for a colour that is neither default nor invisible. It sits half
    // a pixel inside the chart's edge, and the bevel then moves in by one pixel.
    if (!edge_.isDefault() && edge_.isVisible()) {
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(edge_.solid(), 1.0));
        p.drawPath(framePath(0.5));
        p.restore();
        bevelInset = 1;
    }
    int inner[4];
    for (int k = 0; k < 4; ++k)
        inner[k] = std::max(0, radii[k] - bevelInset);
    paintBevel(p, all.adjusted(bevelInset, bevelInset, -bevelInset, -bevelInset), inner, raised_);
}

void BaseChart::paintTexts(QPainter &p, Pass pass) const
{
    // Boxes stay inside the frame and its 3D edge.
    const double room = width_ - 2.0 * (1 + std::abs(raised_));
    // Each box gets the width inside the frame line and the bevel on both sides, and only boxes of
    // this pass's kind are drawn.
    for (const auto &t : texts_) {
        if (pass.takes(t->moving_))
            t->paint(p, room);
    }
}

void BaseChart::paintStill(QPainter &p) const
{
    paintBackground(p);
    p.save();
    // The body and still texts are clipped one pixel inside the frame's outline; the border is
    // drawn afterward, unclipped.
    p.setClipPath(framePath(1), Qt::IntersectClip);
    paintBody(p, Pass{false});
    paintTexts(p, Pass{false});
    p.restore();
    paintBorder(p);
}

void BaseChart::paintMoving(QPainter &p) const
{
    // Moving parts stay clear of the rounded corners, so a plain rectangle clips
    // them: much cheaper than the frame's outline.
    p.save();
    // The rectangle inset by one pixel keeps moving parts off the outer border line.
    p.setClipRect(QRectF(1, 1, width_ - 2, height_ - 2), Qt::IntersectClip);
    paintBody(p, Pass{true});
    paintTexts(p, Pass{true});
    p.restore();
}

void BaseChart::paint(QPainter &p) const
{
    paintStill(p);
    paintMoving(p);
}

QImage BaseChart::makeChartPicture(qreal devicePixelRatio) const
{
    // A ratio of zero or less falls back to 1, and image sizes round up to cover every chart
    // pixel.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage img(static_cast<int>(std::ceil(width_ * dpr)), static_cast<int>(std::ceil(height_ * dpr)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(p);
    return img;
}

// ---------------------------------------------------------------- AngularMeter

void AngularMeter::setMeter(int cx, int cy, int radius, double startAngle, double endAngle)
{
    // Angles are measured clockwise from the top, and a negative radius is clamped to zero.
    cx_ = cx;
    cy_ = cy;
    radius_ = std::max(0, radius);
    startAngle_ = startAngle;
    endAngle_ = endAngle;
}

void ScaledMeter::setScale(double lowerLimit, double upperLimit, double majorTickInc, double minorTickInc,
                           double microTickInc)
{
    // lower may exceed upper, which runs the scale backward. Increments of zero or less turn that
    // tick tier off in eachTick.
    lower_ = lowerLimit;
    upper_ = upperLimit;
    major_ = majorTickInc;
    minor_ = minorTickInc;
    micro_ = microTickInc;
}

void ScaledMeter::setLineWidth(int axisWidth, int majorTickWidth, int minorTickWidth, int microTickWidth)
{
    // A width of zero or less skips the axis or that tick tier in paintScale.
    axisWidth_ = axisWidth;
    majorWidth_ = majorTickWidth;
    minorWidth_ = minorTickWidth;
    microWidth_ = microTickWidth;
}

// By default every tick is drawn; AngularMeter overrides this to skip the end of a full circle.
bool ScaledMeter::repeatsStart(double) const
{
    return false;
}

QPen ScaledMeter::scalePen(int width)
{
    // Flat caps keep ticks from growing past their length by half the pen width.
    return QPen(QColor(0, 0, 0), width, Qt::SolidLine, Qt::FlatCap);
}

template <typename Fn>
void ScaledMeter::eachTick(double inc, Fn &&fn) const
{
    const double range = upper_ - lower_;
    // Near-zero increments, and ranges needing more ticks than tickLimit(), draw nothing for that
    // tier. Example: a limit of 2000 refuses an increment of 0.01 over a range of 100, which would
    // need 10000 ticks.
    if (inc <= kEps || std::fabs(range) / inc > tickLimit())
        return;
    // The 1e-6 slack keeps the last tick when division falls just short. 0.3 / 0.1 evaluates to
    // 2.9999999999999996, which gives n = 3, not 2.
    const int n = static_cast<int>(std::floor(std::fabs(range) / inc + 1e-6));
    for (int i = 0; i <= n; ++i) {
        // Each value is computed from lower_ rather than summed, so rounding error does not build
        // up; a reversed range steps downward.
        const double v = lower_ + (range > 0 ? 1 : -1) * i * inc;
        if (i > 0 && repeatsStart(v))
            continue;
        fn(v);
    }
}

void ScaledMeter::paintScale(QPainter &p) const
{
    // An empty range draws no axis, ticks or labels.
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
    // A value lies on a tier when it is within 1e-6 of a whole number of that tier's increments
    // from lower_.
    auto onTier = [&](double v, double inc) {
        if (inc <= kEps)
            return false;
        const double k = (v - lower_) / inc;
        return std::fabs(k - std::round(k)) < 1e-6;
    };
    // Tiers run finest first. At a value that a coarser tier (lower index) also hits, the finer
    // tick is left out, so ticks are not drawn twice. Example: with major 10 and minor 5, the
    // minor tier skips 10, 20 and so on.
    for (int t = 2; t >= 0; --t) {
        const Tier &tier = tiers[t];
        if (tier.width <= 0)
            continue;
        const double length = tickLength(tier.kind);
        p.setPen(scalePen(tier.width));
        eachTick(tier.inc, [&](double v) {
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
    // Labels go at every major increment, even when the major tick width is zero.
    eachTick(major_, [&](double v) { drawLabel(p, fm, v, scaleLabel(v)); });
}

void AngularMeter::addRing(int startRadius, int endRadius, Colour fillColor, Colour edgeColor)
{
    rings_.push_back({startRadius, endRadius, fillColor, edgeColor});
}

void AngularMeter::addZone(double startValue, double endValue, Colour fillColor, Colour edgeColor)
{
    zones_.push_back({startValue, endValue, fillColor, edgeColor});
}

void AngularMeter::addPointer(double value, Colour fillColor, Colour edgeColor, int pointerType)
{
    pointers_.push_back({value, fillColor, edgeColor, pointerType});
}

double AngularMeter::angleOf(double value) const
{
    const double range = upper_ - lower_;
    // A zero range puts every value at the start angle.
    if (std::fabs(range) < kEps)
        return startAngle_;
    double v = std::isnan(value) ? lower_ : value;
    // min and max let a reversed scale clamp too. Example: scale 0..100 over -135..135 turns value
    // 25 into -135 + 0.25 * 270 = -67.5.
    v = std::clamp(v, std::min(lower_, upper_), std::max(lower_, upper_));
    return startAngle_ + (v - lower_) / range * (endAngle_ - startAngle_);
}

double AngularMeter::majorTickLength() const
{
    // 11% of the radius, at least 3 pixels: a radius of 100 gives 11.
    return std::max(3.0, radius_ * 0.11);
}

bool AngularMeter::fullCircle() const
{
    // A sweep of 360 degrees or more counts as a full circle.
    return std::fabs(endAngle_ - startAngle_) >= 360 - kEps;
}

void AngularMeter::paintBody(QPainter &p, Pass pass) const
{
    const QPointF c(cx_, cy_);
    if (!pass.moving) {
        for (const Ring &ring : rings_) {
            // Radii may come in either order. The inner ellipse in the same path cuts a hole under
            // QPainterPath's default odd-even fill, leaving a ring.
            const double r0 = std::min(ring.r0, ring.r1), r1 = std::max(ring.r0, ring.r1);
            const QRectF outer(c.x() - r1, c.y() - r1, 2 * r1, 2 * r1);
            QPainterPath path;
            path.addEllipse(outer);
            if (r0 > 0)
                path.addEllipse(QRectF(c.x() - r0, c.y() - r0, 2 * r0, 2 * r0));
            p.setPen(Qt::NoPen);
            p.setBrush(ring.fill.brush(outer));
            p.drawPath(path);
            if (!ring.edge.isDefault() && ring.edge.isVisible()) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(ring.edge.solid(), 1.0));
                p.drawPath(path);
            }
        }

        const double outerR = radius_;
        // Zones form a band as deep as a major tick, just inside the scale radius.
        const double innerR = std::max(0.0, radius_ - majorTickLength());
        for (const Zone &z : zones_) {
            const double a0 = angleOf(z.v0), a1 = angleOf(z.v1);
            const double span = a1 - a0;
            QPainterPath path;
            const QRectF ro(c.x() - outerR, c.y() - outerR, 2 * outerR, 2 * outerR);
            const QRectF ri(c.x() - innerR, c.y() - innerR, 2 * innerR, 2 * innerR);
            // A zone spanning a full turn becomes two ellipses, which the odd-even fill turns into
            // a ring.
            if (std::fabs(span) >= 360 - kEps) {
                path.addEllipse(ro);
                path.addEllipse(ri);
            } else {
                // The outer arc sweeps from a0 to a1 clockwise on screen (a negative Qt sweep),
                // then the inner arc runs back from a1 to a0. Closing the path gives an annular
                // sector.
                path.arcMoveTo(ro, qtAngle(a0));
                path.arcTo(ro, qtAngle(a0), -span);
                path.arcTo(ri, qtAngle(a1), span);
                path.closeSubpath();
            }
            p.setPen(Qt::NoPen);
            p.setBrush(z.fill.brush(ro));
            p.drawPath(path);
            if (!z.edge.isDefault() && z.edge.isVisible()) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(z.edge.solid(), 1.0));
                p.drawPath(path);
            }
        }
        if (radius_ > 0) // a meter of no size has no scale
            paintScale(p);
        return;
    }

    for (const Pointer &ptr : pointers_) {
        const double a = angleOf(ptr.value);
        const double r = radius_;
        QPolygonF shape;
        // DiamondPointer is a kite from 10% behind the hub to 95% of the radius. The two line
        // types are a thin bar, and any other type is a triangular needle.
        switch (ptr.type) {
        case DiamondPointer:
            shape << polar(c, 0.10 * r, a + 180) << polar(c, 0.07 * r, a - 90) << polar(c, 0.95 * r, a)
                  << polar(c, 0.07 * r, a + 90);
            break;
        case LinePointer:
        case LinePointer2: {
            // w is half the bar's width: 1.2% of the radius, at least 1 pixel.
            const double w = std::max(1.0, 0.012 * r);
            shape << polar(polar(c, 0.15 * r, a + 180), w, a - 90) << polar(polar(c, 0.95 * r, a), w, a - 90)
                  << polar(polar(c, 0.95 * r, a), w, a + 90) << polar(polar(c, 0.15 * r, a + 180), w, a + 90);
            break;
        }
        default: {
            // A slender needle: its broad tail behind the hub, its point near the scale.
            const QPointF tail = polar(c, 0.15 * r, a + 180);
            const double half = std::max(1.5, 0.05 * r);
            shape << polar(tail, half, a - 90) << polar(c, 0.95 * r, a) << polar(tail, half, a + 90);
            break;
        }
        }
        // fillShape sends translucent solid fills through its opaque layer.
        fillShape(p, shape, ptr.fill.brush(shape.boundingRect()));
        if (!ptr.edge.isDefault() && ptr.edge.isVisible()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(ptr.edge.solid(), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolygon(shape);
        }

        // The hub over the needle's root: a small domed metal cap, kept as a sprite.
        const double hub = std::max(2.5, 0.075 * r);
        const int half = static_cast<int>(std::ceil(hub)) + 1;
        const QSizeF sprite(2 * half, 2 * half);
        // The first argument adds the hub size, in thousandths, to a fixed constant, so each hub
        // size gives a distinct value.
        const QImage cap = instruments_detail::stillPicture(
            0x48554200000000ULL + static_cast<std::uint64_t>(std::lround(hub * 1000)), sprite, deviceScale(p),
            sprite, [hub, half](QPainter &ip) {
                const QPointF m(half, half);
                // The gradient's light centre sits up and to the left of the middle, so the cap is
                // lit from the top left like the bevels.
                QRadialGradient g(m + QPointF(-hub * 0.35, -hub * 0.35), hub * 1.3);
                g.setColorAt(0.0, QColor(0xE8, 0xE8, 0xF0));
                g.setColorAt(0.45, QColor(0x70, 0x70, 0x80));
                g.setColorAt(1.0, QColor(0x20, 0x20, 0x28));
                ip.setBrush(g);
                ip.setPen(QPen(QColor(0x10, 0x10, 0x18), 0.8));
                ip.drawEllipse(m, hub, hub);
            });
        p.save();
        // Under at most a translation, smoothing is switched off; any scaling keeps the painter's
        // smoothing setting.
        if (p.worldTransform().type() <= QTransform::TxTranslate)
            p.setRenderHint(QPainter::SmoothPixmapTransform, false); // pixel on pixel, no filtering
        p.drawImage(QPointF(cx_ - half, cy_ - half), cap);
        p.restore();
    }
}

void AngularMeter::drawAxis(QPainter &p) const
{
    const QPointF c = centre();
    const QRectF ro(c.x() - radius_, c.y() - radius_, 2.0 * radius_, 2.0 * radius_);
    p.setBrush(Qt::NoBrush);
    if (fullCircle())
        p.drawEllipse(ro);
    else
        p.drawArc(ro, static_cast<int>(std::lround(qtAngle(startAngle_) * 16)),
                  static_cast<int>(std::lround(-(endAngle_ - startAngle_) * 16)));
}

double AngularMeter::tickLength(TickKind kind) const
{
    const double major = majorTickLength();
    switch (kind) {
    case TickKind::Major: break;
    case TickKind::Minor: return major * 0.62;
    case TickKind::Micro: return major * 0.38;
    }
    return major;
}

void AngularMeter::drawTick(QPainter &p, double value, double length) const
{
    const QPointF c = centre();
    const double a = angleOf(value);
    // Each tick runs inward from the scale radius by its length.
    p.drawLine(polar(c, radius_, a), polar(c, radius_ - length, a));
}

QFont AngularMeter::labelFont() const
{
    // Labels are bold: 9 points from a radius of 80 up, 8 points below it.
    return chartFont(QStringLiteral("arialbd.ttf"), radius_ >= 80 ? 9 : 8);
}

void AngularMeter::drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const
{
    // Inside the ticks, as close to them as the label's width and height allow.
    const double w = fm.horizontalAdvance(text);
    const double h = fm.capHeight();
    const double a = angleOf(value);
    const double rad = qDegreesToRadians(a);
    // reach is half the label's extent along the radius: half its width at the sides and half its
    // cap height at top and bottom. Example: a label 20 wide with cap height 8 at angle 0 gives
    // reach 4.
    const double reach = std::fabs(std::sin(rad)) * w / 2 + std::fabs(std::cos(rad)) * h / 2;
    const QPointF mid = polar(centre(), radius_ - majorTickLength() - 2 - reach, a);
    // The text is centred on mid, with its baseline half a cap height below.
    p.drawText(QPointF(mid.x() - w / 2, mid.y() + h / 2), text);
}

bool AngularMeter::repeatsStart(double value) const
{
    // The end of a full circle is its start.
    return fullCircle() && std::fabs(std::fmod(angleOf(value) - startAngle_, 360.0)) < 1e-6;
}

// ---------------------------------------------------------------- LinearMeter

void LinearMeter::setMeter(int leftX, int topY, int width, int height, int axisPos, bool isReversed)
{
    left_ = leftX;
    top_ = topY;
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    // The values 6, 8 and 2 are accepted alongside Right, TopCenter and BottomCenter; anything
    // else falls back to Left.
    axisPos_ = (axisPos == Right || axisPos == 6) ? Right
             : (axisPos == TopCenter || axisPos == 8) ? TopCenter
             : (axisPos == BottomCenter || axisPos == 2) ? BottomCenter
                                                         : Left;
    reversed_ = isReversed;
}

TextBox *LinearMeter::addZone(double startValue, double endValue, Colour colorvalue, const QString &label)
{
    zones_.push_back({startValue, endValue, colorvalue});
    // The label's position is taken from the scale and bar in force now and does not follow later
    // changes to them.
    const double mid = positionOf((startValue + endValue) / 2);
    const int x = vertical() ? left_ + w_ / 2 : static_cast<int>(std::lround(mid));
    const int y = vertical() ? static_cast<int>(std::lround(mid)) : top_ + h_ / 2;
    return addText(x, y, label, QStringLiteral("arial.ttf"), 8, TextColor, Center, 0, false);
}

void LinearMeter::addPointer(double value, Colour fillColor, Colour edgeColor)
{
    pointers_.push_back({value, fillColor, edgeColor});
}

double LinearMeter::positionOf(double value) const
{
    const double range = upper_ - lower_;
    double f = 0;
    // With a near-zero range, f stays 0. NaN reads as lower_, and out-of-range values clamp to 0
    // or 1.
    if (std::fabs(range) > kEps) {
        const double v = std::isnan(value) ? lower_ : value;
        f = std::clamp((v - lower_) / range, 0.0, 1.0);
    }
    if (reversed_)
        f = 1 - f;
    // Horizontal bars grow rightward: f = 0.5 with left 10 and width 200 gives x = 110.
    return vertical() ? top_ + h_ - f * h_ : left_ + f * w_;
}

void LinearMeter::paintBody(QPainter &p, Pass pass) const
{
    const QRectF plot(left_, top_, w_, h_);
    if (!pass.moving) {
        p.setPen(Qt::NoPen);
        for (const Zone &z : zones_) {
            // Zone ends may be in either order.
            const double a = positionOf(z.v0), b = positionOf(z.v1);
            const QRectF r = vertical() ? QRectF(plot.left(), std::min(a, b), plot.width(), std::fabs(b - a))
                                        : QRectF(std::min(a, b), plot.top(), std::fabs(b - a), plot.height());
            p.setBrush(z.fill.brush(r));
            p.drawRect(r);
        }
        // A soft shadow along the inner edges gives the bar some depth.
        QLinearGradient sh(plot.topLeft(), vertical() ? plot.topRight() : plot.bottomLeft());
        sh.setColorAt(0.0, QColor(0, 0, 0, 40));
        sh.setColorAt(0.3, QColor(0, 0, 0, 0));
        sh.setColorAt(0.8, QColor(255, 255, 255, 0));
        sh.setColorAt(1.0, QColor(255, 255, 255, 60));
        p.setBrush(sh);
        p.drawRect(plot);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
        p.drawRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
        paintScale(p);
        return;
    }

    for (const Pointer &ptr : pointers_) {
        const double pos = positionOf(ptr.value);
        QPolygonF shape;
        const double half = 3.5;
        const double head = 7;
        if (vertical()) {
            // From beyond the far side of the bar to a point on the scale.
            const bool scaleLeft = axisPos_ == Left;
            const double tip = scaleLeft ? plot.left() + 0.5 : plot.right() - 0.5;
            const double back = scaleLeft ? plot.right() + 5 : plot.left() - 5;
            const double s = scaleLeft ? 1 : -1;
            shape << QPointF(tip, pos) << QPointF(tip + s * head, pos - half) << QPointF(back, pos - half)
                  << QPointF(back, pos + half) << QPointF(tip + s * head, pos + half);
        } else {
            const bool scaleTop = axisPos_ == TopCenter;
            const double tip = scaleTop ? plot.top() + 0.5 : plot.bottom() - 0.5;
            const double back = scaleTop ? plot.bottom() + 5 : plot.top() - 5;
            const double s = scaleTop ? 1 : -1;
            shape << QPointF(pos, tip) << QPointF(pos - half, tip + s * head) << QPointF(pos - half, back)
                  << QPointF(pos + half, back) << QPointF(pos + half, tip + s * head);
        }
        // Pointers are filled through fillShape and then edged, unless the edge colour is default
        // or invisible.
        fillShape(p, shape, ptr.fill.brush(shape.boundingRect()));
        if (!ptr.edge.isDefault() && ptr.edge.isVisible()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(ptr.edge.solid(), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolygon(shape);
        }
        // A fine light line along the pointer's back catches the light.
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
        // The highlight joins the head's shoulder to the back corner one pixel inside the pos -
        // half side.
        if (vertical())
            p.drawLine(QPointF(shape[1].x(), pos - half + 1), QPointF(shape[2].x(), pos - half + 1));
        else
            p.drawLine(QPointF(pos - half + 1, shape[1].y()), QPointF(pos - half + 1, shape[2].y()));
    }
}

void LinearMeter::drawAxis(QPainter &p) const
{
    // Along the scale side of the bar.
    const QRectF plot = plotArea();
    if (vertical()) {
        const double x = scaleOnNearSide() ? plot.left() + 0.5 : plot.right() - 0.5;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    } else {
        const double y = scaleOnNearSide() ? plot.top() + 0.5 : plot.bottom() - 0.5;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

double LinearMeter::tickLength(TickKind kind) const
{
    // Major ticks take 40% of the bar's thickness, at least 3 pixels, and minor and micro ticks
    // scale from that.
    const double major = std::max(3.0, (vertical() ? w_ : h_) * 0.4);
    switch (kind) {
    case TickKind::Major: break;
    case TickKind::Minor: return major * 0.6;
    case TickKind::Micro: return major * 0.35;
    }
    return major;
}

void LinearMeter::drawTick(QPainter &p, double value, double length) const
{
    const QRectF plot = plotArea();
    const bool nearSide = scaleOnNearSide();
    // Ticks sit on whole pixels so that they stay crisp.
    const double pos = std::floor(positionOf(value)) + 0.5;
    if (vertical()) {
        const double x0 = nearSide ? plot.left() : plot.right();
        const double x1 = nearSide ? x0 + length : x0 - length;
        p.drawLine(QPointF(x0, pos), QPointF(x1, pos));
    } else {
        const double y0 = nearSide ? plot.top() : plot.bottom();
        const double y1 = nearSide ? y0 + length : y0 - length;
        p.drawLine(QPointF(pos, y0), QPointF(pos, y1));
    }
}

QFont LinearMeter::labelFont() const
{
    return chartFont(QStringLiteral("arial.ttf"), 7);
}

void LinearMeter::drawLabel(QPainter &p, const QFontMetricsF &fm, double value, const QString &text) const
{
    const QRectF plot = plotArea();
    const bool nearSide = scaleOnNearSide();
    const double edge = 1.0 + std::abs(raised()) + 1.0; // frame, its 3D edge, a pixel of air
    const double w = fm.horizontalAdvance(text);
    const double pos = std::floor(positionOf(value)) + 0.5;
    const double capH = fm.capHeight();
    if (vertical()) {
        // Labels beside the bar, narrowed if a wide typeface leaves too little room.
        const double room = nearSide ? plot.left() - 2 - edge : width() - edge - plot.right() - 2;
        // Labels too wide for the space beside the bar are condensed by room / w. When room is
        // zero or less, they are left unscaled.
        const double k = (w > room && room > 0) ? room / w : 1.0;
        const double x = nearSide ? plot.left() - 2 - w * k : plot.right() + 2;
        p.save();
        p.translate(x, pos + capH / 2);
        p.scale(k, 1);
        p.drawText(QPointF(0, 0), text);
        p.restore();
    } else {
        // Below the bar, the cap height is added so the tops of the letters sit 3 pixels under it.
        const double y = nearSide ? plot.top() - 3 : plot.bottom() + 3 + capH;
        p.drawText(QPointF(pos - w / 2, y), text);
    }
}

} // namespace meter
