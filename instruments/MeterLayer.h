#pragma once

#include <QColor>
#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

// A small meter-drawing layer on QPainter: angular and linear meters built up call
// by call (frame, meter geometry, scale, line widths, rings, zones, pointers, text
// boxes) and then rendered into a picture.
//
// Colours are 32-bit integers 0xAARRGGBB whose top byte is transparency: 00 is
// opaque, FF invisible. A few codes stand for palette entries: 0xFFFF0000 the
// background (white), 0xFFFF0001 the line colour and 0xFFFF0002 the text colour
// (both black). -1 passed as an edge colour means "the element's default edge":
// no outline of its own, the edge takes the fill colour. silverColor() and
// metalColor() give metallic finishes that are painted as shaded gradients.
//
// Each element is either part of the still picture or a moving part. Pointers are
// always moving parts; a text box becomes one by markMoving(). paintStill() and
// paintMoving() split the drawing so that a caller can keep the still picture and
// draw only the moving parts on a copy of it; paint() draws both.
namespace meter {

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

enum PointerShape {
    DiamondPointer = 0,
    TriangularPointer = 1,
    ArrowPointer = 2,
    ArrowPointer2 = 3,
    LinePointer = 4,
    PencilPointer = 5,
    TriangularPointer2 = 6,
    LinePointer2 = 7,
};

inline constexpr qint64 Transparent = 0xFF000000LL;
inline constexpr qint64 BackgroundColor = 0xFFFF0000LL;
inline constexpr qint64 LineColor = 0xFFFF0001LL;
inline constexpr qint64 TextColor = 0xFFFF0002LL;
inline constexpr qint64 DefaultEdge = -1;

class Colour {
public:
    Colour(qint64 code); // NOLINT: integers convert implicitly, as in the call tables
    static Colour metallic(qint64 rgb, int angle);

    bool isDefault() const { return kind_ == Kind::Default; }
    bool isMetal() const { return kind_ == Kind::Metal; }
    bool isVisible() const;
    // The plain colour (a metallic finish gives its base colour).
    QColor solid() const { return colour_; }
    // A brush for filling `area`; a metallic finish is shaded across it.
    QBrush brush(const QRectF &area) const;
    // The colour of an edge drawn for an element filled with `fill`.
    QColor edgeFor(const Colour &fill) const;

private:
    enum class Kind { Plain, Default, Metal };
    Colour() = default;
    Kind kind_ = Kind::Plain;
    QColor colour_;
    int angle_ = 90;
};

Colour silverColor(int angle);
Colour metalColor(qint64 c, int angle);

// The font behind a font-file name such as "arialbd.ttf" (bold) or "arial.ttf",
// at `size` points of 1/72 inch on a 96-dpi picture.
QFont chartFont(const QString &fontFile, double size);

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
    int radius() const { return radius_; }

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
        int type;
    };
    int cx_ = 0, cy_ = 0, radius_ = 0;
    double startAngle_ = 0, endAngle_ = 360;
    std::vector<Ring> rings_;
    std::vector<Zone> zones_;
    std::vector<Pointer> pointers_;
};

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
