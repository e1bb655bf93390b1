#pragma once

#include "Canvas.h"
#include "Panel.h"

// A canvas that shows one meter picture. A new kind or value repaints it, drawn
// at the canvas's pixel ratio when it is painted; the picture it already shows
// does nothing. Meter pictures are opaque over their whole size, so the canvas
// paints them opaquely.
class MeterCanvas : public BackdropCanvas {
    Q_OBJECT
public:
    explicit MeterCanvas(QWidget *parent = nullptr);
    void setPicture(const MeterPicture &picture);

private:
    MeterPicture m_picture;  // kind 0: no picture
};
