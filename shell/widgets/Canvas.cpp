/*
 * Canvases that can draw over an Underlay, a cached picture of what lies behind them. PaintCanvas
 * skips a refresh() whose content key matches the one recorded at its last paint; BackdropCanvas
 * makes a recipe's picture on first use. Both pass change events to the underlay so palette, style
 * or font changes drop the cache.
 */
#include "Canvas.h"

#include <QPainter>

#include <utility>

PaintCanvas::PaintCanvas(QWidget *parent, int index) : QWidget(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void PaintCanvas::setFill(Fill fill)
{
    m_fill = fill;
    // Opaque and OverUnderlay declare opaque painting; the cached underlay is dropped so an
    // OverUnderlay paint rebuilds it.
    setAttribute(Qt::WA_OpaquePaintEvent, fill != Fill::Transparent);
    m_underlay.invalidate();
    update();
}

void PaintCanvas::refresh()
{
    // The key is stored in paintEvent, so it matches what was last drawn; with no key every
    // refresh repaints.
    if (m_key && m_paintedKey == m_key())
        return;
    update();
}

void PaintCanvas::paintEvent(QPaintEvent *)
{
    ++m_paints;
    if (m_key)
        m_paintedKey = m_key();
    if (!m_paint && m_fill != Fill::OverUnderlay)
        return;
    QPainter p(this);
    if (m_fill == Fill::OverUnderlay)
        m_underlay.paint(p, this);
    if (!m_paint)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    m_paint(*this, p);
}

void PaintCanvas::changeEvent(QEvent *event)
{
    m_underlay.noteChange(event);
    QWidget::changeEvent(event);
}

BackdropCanvas::BackdropCanvas(QWidget *parent, int index) : QWidget(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackdropCanvas::setBackdrop(const QImage &image)
{
    m_make = nullptr;
    m_backdrop = image;
    update();
}

void BackdropCanvas::setBackdrop(MakeFn make)
{
    m_make = std::move(make);
    m_backdrop = QImage();
    update();
}

const QImage &BackdropCanvas::backdrop() const
{
    // std::exchange empties the recipe before running it, so it runs at most once per setBackdrop.
    if (m_make)
        m_backdrop = std::exchange(m_make, nullptr)();
    return m_backdrop;
}

void BackdropCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawn first so the picture's transparent parts show the captured background.
    m_underlay.paint(p, this);
    const QImage &picture = backdrop();
    if (!picture.isNull())
        p.drawImage(QPointF(0, 0), picture);
}

void BackdropCanvas::changeEvent(QEvent *event)
{
    m_underlay.noteChange(event);
    QWidget::changeEvent(event);
}
