#pragma once

#include <QColor>
#include <QFrame>

// A filled rectangle that can hold other controls (the step and limit lamps).
class LampRect : public QFrame {
    Q_OBJECT
public:
    explicit LampRect(QWidget *parent = nullptr);
    void setFillColor(const QColor &c);
    QColor fillColor() const { return m_fill; }
    void setBorderWidth(int w);
    int borderWidth() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fill = Qt::white;
    int m_border = 0;
};
