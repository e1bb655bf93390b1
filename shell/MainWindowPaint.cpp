// The main window's canvases: how each one paints (its handler, whether it covers
// its area, what decides its picture) and the meter pictures. The handlers read
// the shared settings and the simulation when they paint.
#include <QPainter>

#include "Instruments.h"
#include "MainWindow.h"
#include "Canvas.h"

void MainWindow::setUpCanvases()
{
    using Fill = PaintCanvas::Fill;
    // The rings and the diagram cover their whole area; the bezel's rounded
    // corners and the digits' glyphs show what lies behind them.
    m_c.Canvas1->setFill(Fill::Opaque);
    m_c.Canvas1->setContentKey([this] { return qint64(m_app.dial1POS); });
    m_c.Canvas2->setFill(Fill::Opaque);
    m_c.Canvas2->setContentKey([this] { return qint64(m_app.Schematic); });
    m_c.Canvas3->setFill(Fill::Opaque);
    m_c.Canvas3->setContentKey([this] { return qint64(m_app.dial2POS); });
    m_c.CanvasGauge->setFill(Fill::OverUnderlay);
    m_c.CanvasGauge->setContentKey([] { return qint64(0); });  // never changes
    for (PaintCanvas *digit : m_c.Digit) {
        digit->setFill(Fill::OverUnderlay);
        digit->setContentKey([this, i = digit->index()] { return DigitLook(m_sim.PV, i); });
    }
}

QImage MainWindow::Render(int meterKind, double value) const
{
    return ::Render(meterKind, value, devicePixelRatioF());
}

void MainWindow::Canvas1_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintLed36(g, QRectF(canvas.rect()), m_app.dial1POS);
}

void MainWindow::Canvas2_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintSchematic(g, QRectF(canvas.rect()), m_app.Schematic);
}

void MainWindow::Canvas3_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintLed24(g, QRectF(canvas.rect()), m_app.dial2POS);
}

void MainWindow::CanvasGauge_Paint(PaintCanvas &canvas, QPainter &g)
{
    PaintBezel(g, QRectF(canvas.rect()));
}

void MainWindow::Digit_Paint(PaintCanvas &canvas, QPainter &g)
{
    // Every digit is drawn at the size of Digit(0), as the read-out was designed.
    PaintDigit(g, QRectF(QPointF(0, 0), QSizeF(m_c.Digit[0]->size())), canvas.index(), m_sim.PV);
}
