#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A canvas whose contents come from a paint callback. Members of a control
// array carry their index.
//
// A canvas shows a value (setValue()): a new value repaints it, the same value
// does nothing, and every paint, whoever asked for it, draws the value last
// given. A canvas set opaque paints its palette's window colour first, over
// every device pixel it covers at any pixel ratio, so that its repaints never
// need what lies behind it.
class PaintCanvas : public QWidget {
    Q_OBJECT
public:
    using PaintFn = std::function<void(PaintCanvas &, QPainter &)>;

    explicit PaintCanvas(QWidget *parent = nullptr, int index = -1);
    int index() const { return m_index; }
    void setPaintHandler(PaintFn fn) { m_paint = std::move(fn); }
    void setOpaque(bool opaque);

    void setValue(qint64 value);
    qint64 value() const { return m_value; }

    // Paint events so far (tests and benchmarks count them).
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_index;
    PaintFn m_paint;
    qint64 m_value = 0;
    int m_paints = 0;
};

// A canvas that shows only its backdrop picture, unscaled from its top-left,
// over what lies behind it (the picture's transparent parts show the window).
//
// The picture comes from a recipe drawn at the canvas's device pixel ratio when
// it is first needed, so a canvas that is not on screen draws none, and again
// when the ratio changes.
//
// An opaque backdrop canvas is for pictures that are opaque over their whole
// logical size: it shows them through an opaque face of that size, painted over
// its palette's window colour (which only shows where a fractional pixel ratio
// leaves a device pixel partly covered), so a new picture repaints the face
// alone and nothing behind it. The rest of the canvas shows what lies behind.
class BackdropCanvas : public QWidget {
    Q_OBJECT
public:
    using MakeFn = std::function<QImage(qreal devicePixelRatio)>;
    explicit BackdropCanvas(QWidget *parent = nullptr);
    void setOpaque(bool opaque);
    void setBackdrop(const QImage &image);
    // `size`: the logical size of the pictures `make` draws.
    void setBackdrop(MakeFn make, const QSize &size);
    // The picture as it is painted now: made first if it is due.
    const QImage &backdrop();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    class Face;

    MakeFn m_make;
    QSize m_size;        // of the picture, in logical pixels
    QImage m_backdrop;
    qreal m_ratio = 0;   // the device pixel ratio it was made for; 0 before it is made
    Face *m_face = nullptr;
};
