// The main window's canvases: how each one paints (its handler, and whether it
// covers its area) and the meter pictures. Each handler draws the value its
// canvas was last handed (see apply()).
#include <QPainter>

#include "Instruments.h"
#include "MainWindow.h"
#include "Canvas.h"

void MainWindow::setUpCanvases()
{
    // The rings and the diagram cover their whole area, and each digit lies on
    // the bezel's black window: they paint opaquely, over their palette's window
    // colour. The bezel's rounded corners show what lies behind it.
    for (PaintCanvas *canvas : {m_c.Canvas1, m_c.Canvas2, m_c.Canvas3})
        canvas->setOpaque(true);
    for (PaintCanvas *digit : m_c.Digit) {
        QPalette black = digit->palette();
        black.setColor(QPalette::Window, Qt::black);
        digit->setPalette(black);
        digit->setOpaque(true);
    }
    // Neighbouring digits share a column, where only the left one draws (the
    // point of Digit(3) reaches into it): each digit lies above the one to its
    // right, so that column shows the left digit whole.
    for (auto it = m_c.Digit.rbegin(); it != m_c.Digit.rend(); ++it)
        (*it)->raise();
}

QImage MainWindow::Render(int meterKind, double value) const
{
    return ::Render(meterKind, value, devicePixelRatioF());
}

void MainWindow::Canvas1_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintLed36(g, QRectF(canvas.rect()), canvas.value());
}

void MainWindow::Canvas2_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintSchematic(g, QRectF(canvas.rect()), canvas.value());
}

void MainWindow::Canvas3_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintLed24(g, QRectF(canvas.rect()), canvas.value());
}

void MainWindow::CanvasGauge_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintBezel(g, QRectF(canvas.rect()));
}

void MainWindow::Digit_Paint(PaintCanvas &canvas, QPainter &g)
{
    // Every digit is drawn at the size of Digit(0), as the read-out was designed.
    PaintDigitLook(g, QRectF(QPointF(0, 0), QSizeF(m_c.Digit[0]->size())), canvas.value());
}
