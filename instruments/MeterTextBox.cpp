/*
 * Measures, places and paints one text box of the meter layer. shownText puts a vertical box's
 * characters one per line, and textWidth takes the widest of those lines. rect sizes the box from
 * that width, the line count and the padding, then anchors it to (x_, y_) by the keypad alignment.
 * paint turns the painter about the anchor, draws background, edge and bevel in that rectangle,
 * then the text, squeezed sideways when maxWidth left too little room.
 */
#include "MeterTextBox.h"

#include "MeterPainting.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace meter {

TextBox::TextBox(int x, int y, const QString &text, const QFont &font, Colour colour, int alignment, double angle,
                 bool vertical)
    : x_(x), y_(y), text_(text), font_(font), colour_(colour), alignment_(alignment), angle_(angle),
      vertical_(vertical)
{
}

void TextBox::setBackground(Colour colour, Colour edgeColor, int raisedEffect)
{
    hasBackground_ = true;
    background_ = colour;
    edge_ = edgeColor;
    raised_ = raisedEffect;
}

QString TextBox::shownText() const
{
    if (!vertical_)
        return text_;
    // Upright letters, one under the other.
    QStringList letters;
    for (const QChar ch : text_)
        letters << QString(ch);
    return letters.join(QLatin1Char('\n'));
}

double TextBox::textWidth() const
{
    const QFontMetricsF fm(font_);
    double w = 0;
    // The width is that of the widest line, so a vertical box is only as wide as its widest
    // letter.
    for (const QString &l : shownText().split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(l));
    return w;
}

QRectF TextBox::rect(double maxWidth) const
{
    return rect(maxWidth, textWidth());
}

QRectF TextBox::rect(double maxWidth, double textWidth) const
{
    const QFontMetricsF fm(font_);
    // Lines are the newlines plus one: plain text counts 1, and a vertical "kV" counts 2.
    const int lines = static_cast<int>(shownText().count(QLatin1Char('\n'))) + 1;
    const double h = fm.height() * lines;
    // Rounded up to whole pixels, but never past maxWidth rounded down. For example, text 40.2
    // wide with a background and raised_ -1 has padX 4, giving ceil(48.2) = 49, or 45 when
    // maxWidth is 45.9.
    const double bw = std::min(std::ceil(textWidth + 2 * padX()), std::floor(maxWidth));
    const double bh = std::ceil(h + 2 * padY());

    double left = x_, top = y_;
    // The column: 1, 4 and 7 keep the anchor as the left edge, 2, 5 and 8 centre on it, and every
    // other value puts it at the right edge.
    switch (alignment_) {
    case BottomLeft: case Left: case TopLeft: left = x_; break;
    case BottomCenter: case Center: case TopCenter: left = x_ - bw / 2; break;
    default: left = x_ - bw; break;
    }
    // The row: 7, 8 and 9 hang the box below the anchor, 4, 5 and 6 centre it, and every other
    // value puts its bottom edge on the anchor.
    switch (alignment_) {
    case TopLeft: case TopCenter: case TopRight: top = y_; break;
    case Left: case Center: case Right: top = y_ - bh / 2; break;
    default: top = y_ - bh; break;
    }
    return QRectF(std::round(left), std::round(top), bw, bh);
}

void TextBox::paint(QPainter &p, double maxWidth) const
{
    // An empty text with a background still draws its empty box.
    if (text_.isEmpty() && !hasBackground_)
        return;
    p.save();
    // The turn is about the anchor, so the rectangle computed unrotated swings around (x_, y_).
    if (angle_ != 0) {
        p.translate(x_, y_);
        p.rotate(angle_);
        p.translate(-x_, -y_);
    }
    const double w = textWidth();  // measured once: laying text out is the dear part
    const QRectF r = rect(maxWidth, w);
    if (hasBackground_) {
        if (background_.isVisible()) {
            p.setPen(Qt::NoPen);
            p.setBrush(background_.brush(r));
            p.drawRect(r);
        }
        if (edge_.drawsEdge()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(edge_.solid(), 1.0));
            // The half-pixel inset keeps the 1-pixel pen on pixel centres inside r.
            p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const int none[4] = {0, 0, 0, 0};
        // With an edge colour of its own, the bevel goes one pixel inside that edge; with the
        // default edge, it uses all of r.
        paintBevel(p, edge_.isDefault() ? r : r.adjusted(1, 1, -1, -1), none, raised_);
    }
    p.setFont(font_);
    p.setPen(colour_.solid());
    const double room = r.width() - 2 * padX();
    // This only happens when maxWidth cut the box below the text's width. A room of zero or less
    // falls through to plain drawing.
    if (w > room && room > 0) {
        // Too wide for the chart: condensed, so that every character stays legible.
        const double k = room / w;
        p.translate(r.center().x(), 0);
        p.scale(k, 1);
        p.translate(-r.center().x(), 0);
        // This rectangle is the full text width plus a pixel each side, centred, so after scaling
        // it spans the room.
        p.drawText(QRectF(r.center().x() - w / 2 - 1, r.top(), w + 2, r.height()), Qt::AlignCenter, shownText());
    } else {
        p.drawText(r, Qt::AlignCenter, shownText());
    }
    p.restore();
}

} // namespace meter
