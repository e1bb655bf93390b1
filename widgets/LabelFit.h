#pragma once

#include <QRect>
#include <QString>

class QLabel;

// Sets a single-line label's text so that it shows whole where it can. A text
// wider than the label first widens the label about the edge its alignment
// holds (left, right or centre), never beyond `room` (parent coordinates);
// then the font shrinks, not below `minimumPx`; a text that still does not fit
// is elided and carries the full text as its tooltip. Text that fits leaves
// the label exactly as designed.
void FitLabelText(QLabel *label, const QString &text, const QRect &room, int minimumPx = 11);
