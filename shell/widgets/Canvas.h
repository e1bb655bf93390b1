#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

#include "Underlay.h"

// A canvas whose contents come from a paint callback. Members of a control
// array carry their index.
//
// A canvas can say what it shows (its content key): a repaint asked for with
// refresh() is skipped while the key is the one last painted, so an unchanged
// picture costs nothing. It paints opaquely when its callback covers every pixel
// (Opaque) or when it draws over what lies behind it (OverUnderlay).
class PaintCanvas : public QWidget {
    Q_OBJECT
public:
    using PaintFn = std::function<void(PaintCanvas &, QPainter &)>;
    using KeyFn = std::function<qint64()>;
    enum class Fill { Transparent, Opaque, OverUnderlay };

    explicit PaintCanvas(QWidget *parent = nullptr, int index = -1);
    int index() const { return m_index; }
    void setPaintHandler(PaintFn fn) { m_paint = std::move(fn); }
    void setContentKey(KeyFn fn) { m_key = std::move(fn); }
    void setFill(Fill fill);
    Fill fill() const { return m_fill; }

    // Asks for a repaint, unless the content key says the picture is unchanged.
    void refresh();
    // Paint events so far (tests and benchmarks count them).
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    int m_index;
    PaintFn m_paint;
    KeyFn m_key;
    Fill m_fill = Fill::Transparent;
    Underlay m_underlay;
    std::optional<qint64> m_paintedKey;  // the key of the picture last painted
    int m_paints = 0;
};

// A canvas that shows only its backdrop picture, unscaled from its top-left,
// over what lies behind it (the picture's transparent parts show the window).
// The picture can be given as a recipe: it is then made when it is first needed,
// to be painted or read, so a canvas that is not on screen makes none.
class BackdropCanvas : public QWidget {
    Q_OBJECT
public:
    using MakeFn = std::function<QImage()>;
    explicit BackdropCanvas(QWidget *parent = nullptr, int index = -1);
    int index() const { return m_index; }
    void setBackdrop(const QImage &image);
    void setBackdrop(MakeFn make);
    const QImage &backdrop() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    int m_index;
    mutable QImage m_backdrop;
    mutable MakeFn m_make;
    Underlay m_underlay;
};
