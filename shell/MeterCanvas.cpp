/*
 * Holds the meter picture a canvas shows and turns each new one into its backdrop.
 */
#include "MeterCanvas.h"

#include "Instruments.h"

MeterCanvas::MeterCanvas(QWidget *parent) : BackdropCanvas(parent)
{
    setOpaque(true);
}

void MeterCanvas::setPicture(const MeterPicture &picture)
{
    if (picture == m_picture)
        return;
    m_picture = picture;
    // Kind 0 clears the backdrop; any other kind stores a recipe that captures the picture and
    // renders it at the pixel ratio it is given.
    if (picture.kind == 0)
        setBackdrop(QImage());
    else
        setBackdrop([picture](qreal ratio) { return Render(picture.kind, picture.value, ratio); },
                    MeterSize(picture.kind));
}
