#pragma once

#include <QLabel>

#include "Underlay.h"

// A label whose text changes while the window runs: it paints its text over what
// lies behind it, so a new text repaints the label alone.
class ReadoutLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReadoutLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Underlay m_underlay;
};
