#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// Canvas that draws one SVG picture stretched over its whole area.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget *parent = nullptr);
    void setPicture(const QString &resource);
    QString picture() const { return m_resource; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_resource;
    QSvgRenderer *m_renderer = nullptr;
};
