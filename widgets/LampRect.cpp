/*
 * Paints a solid fill with an optional black border inside the frame's rectangle, repainting only
 * when a setter asks.
 */
#include "LampRect.h"

#include <QPainter>

LampRect::LampRect(QWidget *parent) : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LampRect::setFillColor(const QColor &c)
{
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
    p.fillRect(rect(), m_fill);
    if (m_border > 0) {
        QPen pen(Qt::black, m_border);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // The pen straddles its path, so a border of 3 is drawn 1.5 in from each edge and stays
        // wholly inside.
        const qreal half = m_border / 2.0;
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}
