#pragma once

#include <QLineF>
#include <QVector>

class CStrokeFont;

// The segments that the view's surface hands to QPainter::drawLines for
// the sunburst on a raster device, captured by a device that only records
// them, so that a baseline can draw exactly those and nothing else.
QVector<QLineF> CapturedSunburstLines(const CStrokeFont& font);
