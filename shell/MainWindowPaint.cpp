// Paint handlers of the main window's canvases and its meter pictures.
#include <QPainter>

#include "MainWindow.h"
#include "Widgets.h"

QImage MainWindow::Render(int meterKind, double value) const
{
    Q_UNUSED(meterKind);
    Q_UNUSED(value);
    return QImage();
}

void MainWindow::Canvas1_Paint(PaintCanvas &, QPainter &) {}
void MainWindow::Canvas2_Paint(PaintCanvas &, QPainter &) {}
void MainWindow::Canvas3_Paint(PaintCanvas &, QPainter &) {}
void MainWindow::CanvasGauge_Paint(PaintCanvas &canvas, QPainter &g) { g.fillRect(canvas.rect(), Qt::black); }
void MainWindow::Digit_Paint(PaintCanvas &, QPainter &) {}
