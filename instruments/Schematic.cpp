// The single-line diagram of the incoming machine's connection: bus, generator
// breaker 52G, generator transformer with on-load tap changer, generator, and the
// excitation supply with its transformer and field breaker 41E. The artwork is
// 807 x 1303 units; conductors are 8 units wide.
#include "Instruments.h"

#include "PaintCache.h"

#include <cmath>

using namespace instruments_detail;

namespace {

const QSizeF kArt(807, 1303);
const QColor kBackground(230, 230, 230);
const QColor kOpen(35, 246, 31);
const QColor kClosed(235, 0, 14);
constexpr double kMainX = 568.5;  // main conductor, x 565..572
constexpr double kFieldX = 191.5; // excitation branch, x 188..195

struct Breaker {
    QPointF cross; // fixed contact
    QPointF pivot; // the blade's pivot
    double lean;   // which way an open blade swings: -1 left, +1 right
};
// 52G: contact on the bus side above, pivot below; its label stands to the right.
const Breaker kGenBreaker{QPointF(kMainX, 362), QPointF(kMainX, 452), -1};
// 41E: pivot above, contact below; its label stands to the left.
const Breaker kFieldBreaker{QPointF(kFieldX, 1057), QPointF(kFieldX, 965), +1};

void conductor(QPainter &p, QPointF a, QPointF b)
{
    p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(a, b);
}

void star(QPainter &p, QPointF c, double r)
{
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap));
    for (double deg : {0.0, 120.0, 240.0}) {
        const double a = deg * M_PI / 180;
        p.drawLine(c, c + QPointF(r * std::sin(a), -r * std::cos(a)));
    }
}

void delta(QPainter &p, QPointF c, double r)
{
    QPolygonF tri;
    for (double deg : {0.0, 120.0, 240.0}) {
        const double a = deg * M_PI / 180;
        tri << c + QPointF(r * std::sin(a), -r * std::cos(a));
    }
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(tri);
}

void winding(QPainter &p, QPointF c, double r)
{
    p.setPen(QPen(Qt::black, 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
}

void paintBody(QPainter &p)
{
    p.fillRect(QRectF(QPointF(0, 0), kArt), kBackground);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);

    // The running system's bus.
    p.drawRect(QRectF(428, 53, 280, 28));

    // Main conductor: bus to 52G, 52G to the transformer, transformer to generator.
    conductor(p, QPointF(kMainX, 81), kGenBreaker.cross);
    conductor(p, kGenBreaker.pivot, QPointF(kMainX, 592));
    conductor(p, QPointF(kMainX, 917), QPointF(kMainX, 1055));

    // Junction and the excitation branch down to the field winding.
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(188, 525, 384, 8));
    p.drawEllipse(QPointF(kMainX, 528.5), 10, 10);
    conductor(p, QPointF(kFieldX, 525), QPointF(kFieldX, 667));
    conductor(p, QPointF(kFieldX, 821), kFieldBreaker.pivot);
    conductor(p, kFieldBreaker.cross, QPointF(kFieldX, 1232));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(188, 1225, 248, 8));
    // The field winding: a zig-zag beside the generator.
    QPolygonF zig;
    zig << QPointF(429, 1229) << QPointF(429, 1214);
    bool right = true;
    for (double y = 1200; y >= 1088; y -= 14) {
        zig << QPointF(right ? 454 : 429, y);
        right = !right;
    }
    zig << QPointF(454, 1074) << QPointF(454, 1060);
    p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(zig);

    // Generator transformer, star over delta, with the tap changer's arrow across.
    winding(p, QPointF(kMainX, 690), 97.5);
    winding(p, QPointF(kMainX, 821), 97.5);
    star(p, QPointF(kMainX, 672), 44);
    delta(p, QPointF(kMainX, 842), 46);
    const QPointF tail(695, 905), head(429, 751);
    const QPointF dir = (head - tail) / std::hypot(head.x() - tail.x(), head.y() - tail.y());
    const QPointF n(-dir.y(), dir.x());
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, head - dir * 30);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF() << head << head - dir * 44 + n * 17 << head - dir * 44 - n * 17);

    // Excitation transformer, star over delta.
    winding(p, QPointF(kFieldX, 715.5), 48.5);
    winding(p, QPointF(kFieldX, 772.5), 48.5);
    star(p, QPointF(kFieldX, 707), 22);
    delta(p, QPointF(kFieldX, 783), 23);

    // Generator.
    winding(p, QPointF(569, 1151.5), 97);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(fittedText(QStringLiteral("G"), QRectF(469, 1106.5, 200, 90)));

    // Breaker labels.
    p.drawPath(fittedText(QStringLiteral("52G"), QRectF(598, 388, 88, 35), true, Place::Left));
    p.drawPath(fittedText(QStringLiteral("41E"), QRectF(66, 986, 84, 35), true, Place::Right));
}

void paintBreaker(QPainter &p, const Breaker &b, bool closed)
{
    const QColor c = closed ? kClosed : kOpen;
    // Fixed contact: a cross.
    p.setPen(QPen(c, 9, Qt::SolidLine, Qt::RoundCap));
    const double arm = 15;
    p.drawLine(b.cross + QPointF(-arm, -arm), b.cross + QPointF(arm, arm));
    p.drawLine(b.cross + QPointF(-arm, arm), b.cross + QPointF(arm, -arm));
    // Blade: along the conductor when closed, swung out when open.
    QPointF tip = b.cross;
    if (!closed) {
        const double len = 82;
        const double towardCross = b.cross.y() < b.pivot.y() ? -1 : 1;
        tip = b.pivot + QPointF(b.lean * len * 0.5, towardCross * len * 0.866);
    }
    p.setPen(QPen(c, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b.pivot, tip);
    // Pivot: a filled dot.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(b.pivot, 14, 14);
}

} // namespace

void PaintSchematic(QPainter &p, const QRectF &target, std::int64_t schematic)
{
    if (schematic < 0 || schematic > 2 || !p.isActive() || target.isEmpty())
        return;
    drawStill(p, target, {StillKind::SchematicBody}, kArt, [](QPainter &ip) { paintBody(ip); });
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    mapArtwork(p, target, kArt);
    paintBreaker(p, kGenBreaker, schematic == 2);
    paintBreaker(p, kFieldBreaker, schematic >= 1);
    p.restore();
}
