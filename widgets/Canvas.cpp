#include "Canvas.h"

#include <QPainter>

#include <utility>

namespace {

// Fills every device pixel `w` owns with its palette's window colour. At a
// fractional pixel ratio those pixels can reach past its rectangle scaled and
// rounded; the painter clips to them, so a fill one pixel wider on every side
// covers each of them.
void fillGround(QPainter &p, const QWidget &w)
{
    p.fillRect(w.rect().adjusted(-1, -1, 1, 1), w.palette().window());
}

} // namespace

PaintCanvas::PaintCanvas(QWidget *parent, int index) : QWidget(parent), m_index(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void PaintCanvas::setOpaque(bool opaque)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    update();
}

void PaintCanvas::setValue(qint64 value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void PaintCanvas::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter p(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent))
        fillGround(p, *this);
    if (!m_paint)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    m_paint(*this, p);
}

// The opaque part of an opaque backdrop canvas: the picture's own area.
class BackdropCanvas::Face : public QWidget {
public:
    explicit Face(BackdropCanvas *canvas) : QWidget(canvas), m_canvas(canvas)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        fillGround(p, *this);
        p.drawImage(QPointF(0, 0), m_canvas->backdrop());
    }

private:
    BackdropCanvas *m_canvas;
};

BackdropCanvas::BackdropCanvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BackdropCanvas::setOpaque(bool opaque)
{
    if (opaque == (m_face != nullptr))
        return;
    if (opaque) {
        m_face = new Face(this);
        m_face->lower();
        m_face->setGeometry(QRect(QPoint(0, 0), m_size));
        m_face->setVisible(!m_size.isEmpty());
    } else {
        delete std::exchange(m_face, nullptr);
    }
    update();
}

void BackdropCanvas::setBackdrop(const QImage &image)
{
    if (image.isNull())
        setBackdrop(MakeFn(), QSize());
    else
        setBackdrop([image](qreal) { return image; }, image.deviceIndependentSize().toSize());
}

void BackdropCanvas::setBackdrop(MakeFn make, const QSize &size)
{
    m_make = std::move(make);
    m_size = m_make ? size : QSize();
    m_ratio = 0;  // made for no ratio yet
    if (m_face) {
        m_face->setGeometry(QRect(QPoint(0, 0), m_size));
        m_face->setVisible(!m_size.isEmpty());
        m_face->update();
    } else {
        update();
    }
}

const QImage &BackdropCanvas::backdrop()
{
    // Made when first needed, and again for a new pixel ratio.
    if (m_ratio != devicePixelRatioF()) {
        m_ratio = devicePixelRatioF();
        m_backdrop = m_make ? m_make(m_ratio) : QImage();
    }
    return m_backdrop;
}

void BackdropCanvas::paintEvent(QPaintEvent *)
{
    if (m_face)
        return;
    const QImage &picture = backdrop();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPointF(0, 0), picture);
}
