#include "Underlay.h"

#include <QEvent>
#include <QList>
#include <QPainter>
#include <QWidget>

void Underlay::noteChange(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
        invalidate();
        break;
    default:
        break;
    }
}

namespace {

// Paints into `image` (the size of `widget`) the part of `source` that lies under
// `widget`: `source` itself only, or with its children.
void renderUnder(QImage &image, QWidget *widget, QWidget *source, bool withChildren)
{
    const QPoint origin = widget->mapTo(source->window(), QPoint(0, 0)) - source->mapTo(source->window(), QPoint(0, 0));
    const QRect area = QRect(origin, widget->size()) & source->rect();
    if (area.isEmpty())
        return;
    QWidget::RenderFlags flags;
    if (source->isWindow() || source->autoFillBackground())
        flags |= QWidget::DrawWindowBackground;
    if (withChildren)
        flags |= QWidget::DrawChildren;
    source->render(&image, area.topLeft() - origin, QRegion(area), flags);
}

} // namespace

void Underlay::paint(QPainter &p, QWidget *widget)
{
    QWidget *window = widget->window();
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const qreal ratio = widget->devicePixelRatioF();
    if (m_image.isNull() || place != m_place || ratio != m_ratio) {
        m_place = place;
        m_ratio = ratio;
        m_image = QImage((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(Qt::transparent);
        // What the window paints before `widget`, in its order: from the window
        // down to the widget, each ancestor paints itself, then those of its
        // children that lie below the next one on the way, whole.
        QList<QWidget *> path;  // the window's child on the way first, `widget` last
        for (QWidget *w = widget; w != window; w = w->parentWidget())
            path.prepend(w);
        QWidget *level = window;
        renderUnder(m_image, widget, level, false);
        for (QWidget *next : path) {
            for (QObject *o : level->children()) {
                if (o == next)
                    break;
                auto *below = qobject_cast<QWidget *>(o);
                if (below && !below->isWindow() && below->isVisible())
                    renderUnder(m_image, widget, below, true);
            }
            if (next == widget)
                break;
            renderUnder(m_image, widget, next, false);
            level = next;
        }
    }
    p.drawImage(QPointF(0, 0), m_image);
}
