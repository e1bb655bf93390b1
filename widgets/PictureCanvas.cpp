/*
 * One SVG renderer, owned by the widget, is shared by both steps: setPicture() loads it and
 * paintEvent() draws it across the whole canvas.
 */
#include "PictureCanvas.h"

#include <QPainter>
#include <QSvgRenderer>

PictureCanvas::PictureCanvas(QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(this))
{
}

void PictureCanvas::setPicture(const QString &resource)
{
    m_resource = resource;
    // Loading empty data when the path is empty or fails to load leaves no earlier picture behind,
    // so paintEvent() draws nothing.
    if (resource.isEmpty() || !m_renderer->load(resource))
        m_renderer->load(QByteArray());
    m_renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    update();
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    if (!m_renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole picture over the whole canvas; its aspect ratio is not kept.
    m_renderer->render(&painter, QRectF(0, 0, width(), height()));
}
