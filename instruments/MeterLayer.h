#pragma once

// A small meter-drawing layer on QPainter: angular and linear meters built up call
// by call (frame, meter geometry, scale, line widths, rings, zones, pointers, text
// boxes) and then rendered into a picture.
//
//   MeterStyle.h    colour codes, metallic finishes, fonts
//   MeterTextBox.h  text boxes and their alignments
//   MeterChart.h    the chart: frame, background, texts, still and moving parts
//   ScaledMeter.h   a chart with a scale, and the walk that draws the scale
//   AngularMeter.h  round meters
//   LinearMeter.h   bar meters
#include "AngularMeter.h"
#include "LinearMeter.h"
#include "MeterChart.h"
#include "MeterStyle.h"
#include "MeterTextBox.h"
#include "ScaledMeter.h"
