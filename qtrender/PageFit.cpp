/*
 * Finds the box around the sunburst's lines and works out how to place such a box on a page.
 * SunburstBounds draws the picture into a surface that paints nothing and only widens its limits.
 */
#include "PageFit.h"

#include "render/DrawStringOn.h"

#include <algorithm>
#include <climits>

namespace {

// Takes in the ends of every line the picture draws.
class CBoundsSurface
{
public:
    void MoveTo(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(int x, int y)
    {
        // The start is added here and not in MoveTo, so a move that no line follows does not widen
        // the box.
        Add(m_x, m_y);
        Add(x, y);
        MoveTo(x, y);
    }
    bool Empty() const { return m_left > m_right; }
    QRect Box() const { return QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)); }

private:
    void Add(int x, int y)
    {
        m_left = std::min(m_left, x);
        m_right = std::max(m_right, x);
        m_top = std::min(m_top, y);
        m_bottom = std::max(m_bottom, y);
    }

    int m_x = 0, m_y = 0;
    int m_left = INT_MAX, m_top = INT_MAX, m_right = INT_MIN, m_bottom = INT_MIN;
};

} // namespace

QRect SunburstBounds(const CStrokeFont& font)
{
    CBoundsSurface bounds;
    strokedraw::DrawSunburstOn(bounds, font);
    return bounds.Empty() ? QRect(0, 0, sunburst::kExtent, sunburst::kExtent) : bounds.Box();
}

QTransform FittedToPage(const QRectF& picture, const QSizeF& page)
{
    // An empty side would make the scale below zero or a division by zero.
    if (picture.isEmpty() || page.isEmpty())
        return QTransform();
    const qreal scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    QTransform transform;
    // Points go through these steps last first: corner to zero, scale, then centre. A 1000 x 1000
    // picture on a 2000 x 1500 page gets scale 1.5 and moves right by 250.
    transform.translate((page.width() - scale * picture.width()) / 2, (page.height() - scale * picture.height()) / 2);
    transform.scale(scale, scale);
    transform.translate(-picture.left(), -picture.top());
    return transform;
}
