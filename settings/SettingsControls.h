#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QRadioButton>
#include <QWidget>

// A radio button that belongs to a control array.
class RadioHZbutton : public QRadioButton {
    Q_OBJECT
public:
    RadioHZbutton(int index, const QString &text, QWidget *parent) : QRadioButton(text, parent), m_index(index) {}
    int Index() const { return m_index; }

private:
    int m_index;
};

// A filled oval lamp with a thin black border.
class OvalIndicator : public QWidget {
    Q_OBJECT
public:
    OvalIndicator(int index, QWidget *parent);
    int Index() const { return m_index; }
    void setFillColor(const QColor &c);
    QColor fillColor() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_index;
    QColor m_fill = Qt::white;
};

// A row of exclusive segments. A click reports the segment's index through
// pressed(); selecting a segment from code reports nothing.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedButton(QWidget *parent = nullptr);
    void AddSegment(const QString &caption, int width);
    int segmentCount() const;
    int SelectedSegmentIndex() const;
    void setSelectedSegmentIndex(int index);

signals:
    void pressed(int index);

private:
    QButtonGroup m_group;
    int m_x = 0;
};
