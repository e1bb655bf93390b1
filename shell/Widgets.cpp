/*
 * Qt widgets that paint themselves: a lamp rectangle with a fill and an optional black border, a
 * canvas drawn by a callback, and a canvas that draws an image; every setter that changes what is
 * shown calls update().
 */
#include "Widgets.h"

#include <QPainter>

LampRect::LampRect(QWidget *parent) : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LampRect::setFillColor(const QColor &c)
{
    // Setting the colour it already has returns here, so no repaint is queued.
    if (c == m_fill)
        return;
    m_fill = c;
    update();
}

void LampRect::setBorderWidth(int w)
{
    m_border = w;
    update();
}

void LampRect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The fill covers every pixel, which is what lets the constructor declare opaque painting.
    p.fillRect(rect(), m_fill);
    if (m_border > 0) {
        QPen pen(Qt::black, m_border);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // A pen is centred on its path, so insetting by half the width keeps the whole stroke
        // inside; a border of 3 insets the rectangle by 1.5 on each side.
        const qreal half = m_border / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

PaintCanvas::PaintCanvas(QWidget *parent, int index) : QWidget(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void PaintCanvas::paintEvent(QPaintEvent *)
{
    // With no callback the canvas paints nothing at all.
    if (!m_paint)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_paint(*this, p);
}

BackdropCanvas::BackdropCanvas(QWidget *parent, int index) : QWidget(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void BackdropCanvas::setBackdrop(const QImage &image)
{
    m_backdrop = image;
    update();
}

void BackdropCanvas::paintEvent(QPaintEvent *)
{
    // A null image leaves the canvas unpainted.
    if (m_backdrop.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_backdrop);
}
