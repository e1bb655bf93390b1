// Paint handlers of the main window's canvases and its meter pictures. The
// handlers read the shared settings and the simulation when they paint.
#include <QPainter>

#include "Instruments.h"
#include "MainWindow.h"
#include "Widgets.h"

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
    const QWidget *first = control<QWidget>(QStringLiteral("Digit"), 0);
    PaintDigit(g, QRectF(QPointF(0, 0), QSizeF(first->size())), canvas.index(), m_sim.PV);
}
