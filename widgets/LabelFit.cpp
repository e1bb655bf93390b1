/*
 * Fits a label's text in three steps that share one geometry `g`: widen the label toward `room`
 * when the text is wider, shrink the pixel font until the text fits that width, then elide what
 * still overflows.
 */
#include "LabelFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// A little slack for the label's own text margins.
constexpr int kSlack = 2;

int needed(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text) + kSlack;
}

} // namespace

void FitLabelText(QLabel *label, const QString &text, const QRect &room, int minimumPx)
{
    QRect g = label->geometry();
    QFont font = label->font();
    const int want = needed(font, text);

    if (want > g.width()) {
        const Qt::Alignment h = label->alignment() & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignRight) {
            // A right-aligned label grows leftward, no further than room.left(); with right 99 and
            // want 50 the left edge becomes 50 unless it already lies further left.
            g.setLeft(std::min(g.left(), std::max(room.left(), g.right() - want + 1)));
        } else if (h & Qt::AlignHCenter) {
            const int centre = g.center().x();
            // Each half is capped by the room on the nearer side, so the label stays centred on
            // the same x and may end narrower than wanted.
            const int half = std::min({want / 2 + 1, centre - room.left(), room.right() - centre});
            g.setLeft(std::min(g.left(), centre - half));
            g.setRight(std::max(g.right(), centre + half));
        } else {
            g.setRight(std::max(g.right(), std::min(room.right(), g.left() + want - 1)));
        }
        label->setGeometry(g);
    }

    // A point-sized font gives -1 from pixelSize(), so its real pixel size comes from QFontInfo.
    int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (px > minimumPx && needed(font, text) > g.width()) {
        --px;
        font.setPixelSize(px);
    }
    label->setFont(font);

    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, g.width() - kSlack);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}
