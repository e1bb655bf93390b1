/*
 * Paints the oval lamps and builds the segmented row. SegmentedButton lays each added segment to
 * the right of the last, with m_x as the running left edge. Segments are numbered by the order
 * they are added, inside an exclusive QButtonGroup whose user-click signal is passed on as
 * pressed().
 */
#include "SettingsControls.h"

#include <QAbstractButton>
#include <QPainter>
#include <QToolButton>

OvalIndicator::OvalIndicator(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
}

void OvalIndicator::setFillColor(const QColor &c)
{
    if (c == m_fill)
        return;
    m_fill = c;
    update();
}

void OvalIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_fill);
    // The half-pixel inset keeps the antialiased 1-pixel border inside the widget instead of
    // clipping it at the edges.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

SegmentedButton::SegmentedButton(QWidget *parent) : QWidget(parent)
{
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, &SegmentedButton::pressed);
}

void SegmentedButton::AddSegment(const QString &caption, int width)
{
    auto *b = new QToolButton(this);
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    // A segment takes the row's current height, so the row must be sized before any segment is
    // added.
    b->setGeometry(m_x, 0, width, height());
    b->show();
    m_group.addButton(b, m_group.buttons().size());
    m_x += width;
}

int SegmentedButton::segmentCount() const
{
    return static_cast<int>(m_group.buttons().size());
}

int SegmentedButton::SelectedSegmentIndex() const
{
    // Returns -1 while no segment is checked.
    return m_group.checkedId();
}

void SegmentedButton::setSelectedSegmentIndex(int index)
{
    // An index with no segment is ignored. setChecked() does not emit idClicked, so pressed()
    // stays silent.
    if (QAbstractButton *b = m_group.button(index))
        b->setChecked(true);
}
