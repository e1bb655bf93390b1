// The two LED-ring synchroscopes. Both share one artwork, 1338 x 1323 units: a grey
// panel with a light face, the GEN SLOW / GEN FAST legends under a curved double
// arrow, the SYNC lamp below the top of the ring, and the maker's name. They differ
// in their ring of lamps: 36 evenly spaced, or 24 crowded near the top.
#include "Instruments.h"

#include "LedMapping.h"
#include "PaintCache.h"
#include "SharedSettings.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

using namespace instruments_detail;

namespace {

const QSizeF kArt(1338, 1323);
const QColor kGround(193, 193, 193);
const QColor kPanel(164, 164, 164);
const QColor kFace(230, 230, 230);
const QColor kLampOff(175, 44, 49);
const QColor kLampOn(35, 246, 31);
const QPointF kSyncLamp(661, 254);
constexpr double kLampRadius = 24; // lamps are 48 units across

struct Ring {
    StillKind still;
    int count;
    QPointF centre;   // centre of the ring of lamps
    double radius;    // of the ring of lamps
    double corner;    // panel corner radius
    QPointF faceCentre;
    double faceRadius;
    double (*angleOf)(int k);
};

const Ring kRing36{StillKind::Led36Ring, 36, QPointF(661, 662), 475, 65, QPointF(662, 660), 543, &Led36AngleDegrees};
const Ring kRing24{StillKind::Led24Ring, 24, QPointF(663, 661), 472, 50, QPointF(662, 660), 544, &Led24AngleDegrees};

QPointF lampCentre(const Ring &ring, int k)
{
    const double a = qDegreesToRadians(ring.angleOf(k));
    return QPointF(ring.centre.x() + ring.radius * std::sin(a), ring.centre.y() - ring.radius * std::cos(a));
}

// The lamp itself: a domed disc in its colour, darker toward its rim, with a small
// reflection of the room light in its upper left.
void paintLampDisc(QPainter &p, QPointF c, bool lit, double radius = kLampRadius)
{
    const QColor base = lit ? kLampOn : kLampOff;
    QRadialGradient g(c, radius);
    g.setColorAt(0.0, base);
    g.setColorAt(0.55, base);
    g.setColorAt(1.0, base.darker(lit ? 135 : 150));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    QRadialGradient shine(c + QPointF(-9, -10), 9);
    shine.setColorAt(0.0, QColor(255, 255, 255, lit ? 200 : 140));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(c + QPointF(-9, -10), 9, 9);
}

// The lamp's chromed mounting ring, part of the still artwork.
void paintLampMount(QPainter &p, QPointF c)
{
    QLinearGradient g(c + QPointF(-31, -31), c + QPointF(31, 31));
    g.setColorAt(0.0, QColor(250, 250, 250));
    g.setColorAt(0.5, QColor(150, 150, 150));
    g.setColorAt(1.0, QColor(70, 70, 70));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(g);
    p.drawEllipse(c, 31.0, 31.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(c, kLampRadius + 2.0, kLampRadius + 2.0);
}

void paintArrowHead(QPainter &p, QPointF tip, QPointF dir)
{
    const double len = std::hypot(dir.x(), dir.y());
    const QPointF d = dir / len;
    const QPointF n(-d.y(), d.x());
    QPolygonF head;
    head << tip << tip - d * 46 + n * 22 << tip - d * 34 << tip - d * 46 - n * 22;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(head);
}

void paintRingArtwork(QPainter &p, const Ring &ring)
{
    const QRectF all(QPointF(0, 0), kArt);

    // Ground, visible only in the corners outside the panel.
    p.fillRect(all, kGround);

    // The panel: grey sheet with a faint brushed sheen and a bevelled edge.
    const QRectF panel = all.adjusted(3, 3, -3, -3);
    QLinearGradient sheen(panel.topLeft(), panel.bottomRight());
    sheen.setColorAt(0.0, kPanel.lighter(106));
    sheen.setColorAt(0.5, kPanel);
    sheen.setColorAt(1.0, kPanel.darker(106));
    p.setPen(QPen(Qt::black, 5));
    p.setBrush(sheen);
    p.drawRoundedRect(panel, ring.corner, ring.corner);
    QLinearGradient bevel(panel.topLeft(), panel.bottomRight());
    bevel.setColorAt(0.0, QColor(255, 255, 255, 150));
    bevel.setColorAt(0.48, QColor(255, 255, 255, 60));
    bevel.setColorAt(0.52, QColor(0, 0, 0, 40));
    bevel.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.setPen(QPen(QBrush(bevel), 12));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(9, 9, -9, -9), ring.corner - 9, ring.corner - 9);

    // The face, set slightly into the panel.
    const double fr = ring.faceRadius;
    QRadialGradient shadow(ring.faceCentre, fr + 22);
    shadow.setColorAt(fr / (fr + 22) - 0.01, QColor(0, 0, 0, 90));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(ring.faceCentre, fr + 22, fr + 22);
    QRadialGradient face(ring.faceCentre + QPointF(-120, -160), fr * 1.25);
    face.setColorAt(0.0, kFace.lighter(104));
    face.setColorAt(0.6, kFace);
    face.setColorAt(1.0, kFace.darker(104));
    p.setBrush(face);
    p.setPen(QPen(QColor(110, 110, 110), 6));
    p.drawEllipse(ring.faceCentre, fr, fr);

    // Legends, arrow and maker's name.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(fittedText(QStringLiteral("SYNC"), QRectF(461, 299, 400, 48)));
    p.drawPath(fittedText(QStringLiteral("GEN"), QRectF(135, 108, 196, 48)));
    p.drawPath(fittedText(QStringLiteral("SLOW"), QRectF(135, 179, 196, 48)));
    p.drawPath(fittedText(QStringLiteral("GEN"), QRectF(987, 99, 163, 48)));
    p.drawPath(fittedText(QStringLiteral("FAST"), QRectF(987, 170, 163, 48)));
    p.drawPath(fittedText(QStringLiteral("VELTRANE"), QRectF(262, 661, 800, 91)));
    p.drawPath(fittedText(QStringLiteral("SYNCHROSCOPE"), QRectF(262, 770, 800, 48)));

    // The curved double arrow over the top of the face: clockwise toward GEN FAST,
    // anticlockwise toward GEN SLOW.
    const QPointF ac(662.5, 640);
    const double ar = 575; // its crown at y 65
    const double span = 29.5;
    QRectF box(ac.x() - ar, ac.y() - ar, 2 * ar, 2 * ar);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 11, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(box, static_cast<int>((90 - span) * 16), static_cast<int>(2 * span * 16));
    for (int side : {-1, 1}) {
        const double a = qDegreesToRadians(side * (span + 2.5));
        const QPointF tip(ac.x() + ar * std::sin(a), ac.y() - ar * std::cos(a));
        paintArrowHead(p, tip, QPointF(std::cos(a) * side, std::sin(a) * side));
    }

    // Lamps, all dark.
    for (int k = 1; k <= ring.count; ++k) {
        paintLampMount(p, lampCentre(ring, k));
        paintLampDisc(p, lampCentre(ring, k), false);
    }
    paintLampMount(p, kSyncLamp);
    paintLampDisc(p, kSyncLamp, false);
}

void paintRing(QPainter &p, const QRectF &target, std::int64_t position, const Ring &ring)
{
    if (!p.isActive() || target.isEmpty())
        return;
    drawStill(p, target, {ring.still}, kArt, [&ring](QPainter &ip) { paintRingArtwork(ip, ring); });

    int lit = 0;
    bool sync = false;
    if (position >= 1 && position <= ring.count) {
        lit = static_cast<int>(position);
    } else if (position == DialPosSync) {
        lit = ring.count; // the top lamp
        sync = true;
    }
    if (lit == 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    mapArtwork(p, target, kArt);
    // A hair larger than the dark disc so that none of its red shows at the rim.
    paintLampDisc(p, lampCentre(ring, lit), true, kLampRadius + 0.8);
    if (sync)
        paintLampDisc(p, kSyncLamp, true, kLampRadius + 0.8);
    p.restore();
}

} // namespace

void PaintLed36(QPainter &p, const QRectF &target, std::int64_t dial1POS)
{
    paintRing(p, target, dial1POS, kRing36);
}

void PaintLed24(QPainter &p, const QRectF &target, std::int64_t dial2POS)
{
    paintRing(p, target, dial2POS, kRing24);
}
