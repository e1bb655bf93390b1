#pragma once

#include <QImage>
#include <QRect>

class QEvent;
class QPainter;
class QWidget;

// What the window paints behind a widget, within the widget's rectangle: the
// backgrounds and own paintings of its ancestors, kept as a picture. A canvas
// whose picture is partly transparent draws it first and so paints opaquely:
// its repaints then stay inside the canvas instead of repainting the group box
// and the window behind it. Rebuilt when the widget moves, changes size or pixel
// ratio, or the look of the window changes.
class Underlay {
public:
    void paint(QPainter &p, QWidget *widget);
    void invalidate() { m_image = QImage(); }
    // Forgets the picture when `event` changes how the window looks (palette,
    // style, font). Owners pass on their changeEvent()s.
    void noteChange(const QEvent *event);

private:
    QImage m_image;
    QRect m_place;  // in window coordinates
    qreal m_ratio = 0;
};
