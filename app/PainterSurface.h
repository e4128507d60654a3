#pragma once

#include "render/Surface.h"

#include <QLine>
#include <QVector>

class CStrokeFont;
class QPainter;

// The renderer's surface on a QPainter: a window, a printer page, a PDF or
// an image. Segments are gathered and drawn with one drawLines call.
class CPainterSurface : public CSurface
{
public:
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    const QVector<QLine>& Lines() const { return m_lines; }
    // Draws the gathered segments with a black 1-pixel cosmetic pen,
    // without antialiasing, each segment's end point left unpainted.
    void Paint(QPainter& painter) const;

private:
    QVector<QLine> m_lines;
    int m_x = 0;
    int m_y = 0;
};

// The whole picture, as every paint, print page and export draws it.
void PaintSunburst(QPainter& painter, const CStrokeFont& font);
