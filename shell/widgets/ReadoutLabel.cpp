/*
 * A label that paints the captured background under its text, so it can declare opaque painting.
 */
#include "ReadoutLabel.h"

#include <QPainter>

ReadoutLabel::ReadoutLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReadoutLabel::paintEvent(QPaintEvent *event)
{
    {
        // Scoped so this painter ends before QLabel::paintEvent opens its own on the same widget.
        QPainter p(this);
        m_underlay.paint(p, this);
    }
    QLabel::paintEvent(event);
}

void ReadoutLabel::changeEvent(QEvent *event)
{
    m_underlay.noteChange(event);
    QLabel::changeEvent(event);
}
