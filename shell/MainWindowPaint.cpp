// Paint handlers of the main window's canvases and its meter pictures. The
// handlers read the shared settings and the simulation when they paint.
#include <QPainter>

#include "Instruments.h"
#include "MainWindow.h"
#include "Widgets.h"

void MainWindow::setUpCanvases()
{
    using Fill = PaintCanvas::Fill;
    // The rings and the diagram cover their whole area; the bezel's rounded
    // corners and the digits' glyphs show what lies behind them.
    auto *ring36 = control<PaintCanvas>(QStringLiteral("Canvas1"));
    ring36->setFill(Fill::Opaque);
    ring36->setContentKey([this] { return qint64(m_app.dial1POS); });
    auto *diagram = control<PaintCanvas>(QStringLiteral("Canvas2"));
    diagram->setFill(Fill::Opaque);
    diagram->setContentKey([this] { return qint64(m_app.Schematic); });
    auto *ring24 = control<PaintCanvas>(QStringLiteral("Canvas3"));
    ring24->setFill(Fill::Opaque);
    ring24->setContentKey([this] { return qint64(m_app.dial2POS); });
    auto *bezel = control<PaintCanvas>(QStringLiteral("CanvasGauge"));
    bezel->setFill(Fill::OverUnderlay);
    bezel->setContentKey([] { return qint64(0); });  // never changes
    for (int i = 0; i < 5; ++i) {
        auto *digit = control<PaintCanvas>(QStringLiteral("Digit"), i);
        digit->setFill(Fill::OverUnderlay);
        digit->setContentKey([this, i] { return DigitLook(m_sim.PV, i); });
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
    const QWidget *first = control<QWidget>(QStringLiteral("Digit"), 0);
    PaintDigit(g, QRectF(QPointF(0, 0), QSizeF(first->size())), canvas.index(), m_sim.PV);
}
