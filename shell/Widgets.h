#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QWidget>

#include <functional>

// A filled rectangle that can hold other controls (the step and limit lamps).
class LampRect : public QFrame {
    Q_OBJECT
public:
    explicit LampRect(QWidget *parent = nullptr);
    void setFillColor(const QColor &c);
    QColor fillColor() const { return m_fill; }
    void setBorderWidth(int w);
    int borderWidth() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fill = Qt::white;
    int m_border = 0;
};

// A canvas whose contents come from a paint callback. Members of a control
// array carry their index.
class PaintCanvas : public QWidget {
    Q_OBJECT
public:
    using PaintFn = std::function<void(PaintCanvas &, QPainter &)>;
    explicit PaintCanvas(QWidget *parent = nullptr, int index = -1);
    int index() const { return m_index; }
    void setPaintHandler(PaintFn fn) { m_paint = std::move(fn); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_index;
    PaintFn m_paint;
};

// A canvas that shows only its backdrop picture, unscaled from its top-left.
class BackdropCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BackdropCanvas(QWidget *parent = nullptr, int index = -1);
    int index() const { return m_index; }
    void setBackdrop(const QImage &image);
    const QImage &backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_index;
    QImage m_backdrop;
};
