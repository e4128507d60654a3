#pragma once

class CStrokeFont;
class QRectF;
class QString;

// The picture as files, painted as the view paints it. Each returns false
// when the file cannot be written.

// The view's 1000 x 1000 area, white, as a PNG image.
bool WriteSunburstPng(const CStrokeFont& font, const QString& path);

// One page of PDF in vector lines, box's size in points: one point a unit,
// unit point box.topLeft() at the page's top left.
bool WriteSunburstPdf(const CStrokeFont& font, const QString& path, const QRectF& box);
