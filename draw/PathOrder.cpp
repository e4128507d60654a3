#include "PathOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The strokes' two ends in a grid of cells about two ends each, for the
// nearest end not yet taken.
class CEndGrid
{
public:
    explicit CEndGrid(const std::vector<const Stroke*>& strokes) : m_strokes(strokes), m_taken(strokes.size(), 0)
    {
        double minX = std::numeric_limits<double>::max(), minY = minX;
        double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
        for (const Stroke* stroke : strokes)
            for (const DrawPoint& p : {stroke->front(), stroke->back()})
            {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        const double ends = 2.0 * double(strokes.size());
        const double width = maxX - minX, height = maxY - minY;
        m_cell = std::sqrt(width * height / ends);
        if (!(m_cell > 0))
            m_cell = std::max(width, height) / ends;
        if (!(m_cell > 0))
            m_cell = 1;
        // Never more cells than about four per end along either side.
        m_cell = std::max({m_cell, width / (4 * ends), height / (4 * ends)});
        m_left = minX;
        m_top = minY;
        m_columns = int(std::min(width / m_cell, 4 * ends)) + 1;
        m_rows = int(std::min(height / m_cell, 4 * ends)) + 1;

        // Ends sorted by cell: each cell's ends lie together.
        const size_t cells = size_t(m_columns) * size_t(m_rows);
        m_cellStart.assign(cells + 1, 0);
        m_live.assign(cells, 0);
        for (size_t end = 0; end < 2 * strokes.size(); ++end)
            ++m_cellStart[CellOf(EndPoint(end)) + 1];
        for (size_t cell = 0; cell < cells; ++cell)
        {
            m_live[cell] = m_cellStart[cell + 1];
            m_cellStart[cell + 1] += m_cellStart[cell];
        }
        m_ends.resize(2 * strokes.size());
        std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
        for (size_t end = 0; end < 2 * strokes.size(); ++end)
            m_ends[fill[CellOf(EndPoint(end))]++] = uint32_t(end);
    }

    DrawPoint EndPoint(size_t end) const
    {
        const Stroke& stroke = *m_strokes[end / 2];
        return end % 2 ? stroke.back() : stroke.front();
    }

    // The end nearest to p of the strokes not taken: 2i for stroke i's
    // first point, 2i + 1 for its last.
    size_t Nearest(DrawPoint p) const
    {
        const auto [cx, cy] = ColumnAndRow(p);
        size_t best = SIZE_MAX;
        double bestDistance = std::numeric_limits<double>::infinity();
        const int lastRing = std::max(m_columns, m_rows);
        for (int ring = 0; ring <= lastRing; ++ring)
        {
            const auto visit = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= m_columns || y >= m_rows)
                    return;
                const size_t cell = CellAt(x, y);
                if (m_live[cell] == 0)
                    return;
                for (uint32_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i)
                {
                    const uint32_t end = m_ends[i];
                    if (m_taken[end / 2])
                        continue;
                    const double distance = Distance(p, EndPoint(end));
                    if (distance < bestDistance || (distance == bestDistance && end < best))
                    {
                        bestDistance = distance;
                        best = end;
                    }
                }
            };
            for (int x = cx - ring; x <= cx + ring; ++x)
            {
                visit(x, cy - ring);
                if (ring > 0)
                    visit(x, cy + ring);
            }
            for (int y = cy - ring + 1; y <= cy + ring - 1; ++y)
            {
                visit(cx - ring, y);
                visit(cx + ring, y);
            }
            // Every end beyond this ring is at least ring cells away from
            // p's cell, which holds p or its nearest point in the grid.
            if (best != SIZE_MAX && bestDistance <= double(ring) * m_cell)
                break;
        }
        return best;
    }

    void Take(size_t stroke)
    {
        m_taken[stroke] = 1;
        const Stroke& s = *m_strokes[stroke];
        --m_live[CellOf(s.front())];
        --m_live[CellOf(s.back())];
    }

private:
    // The cell that holds p, or the nearest one to it.
    std::pair<int, int> ColumnAndRow(DrawPoint p) const
    {
        return {std::clamp(int(std::floor((p.x - m_left) / m_cell)), 0, m_columns - 1),
                std::clamp(int(std::floor((p.y - m_top) / m_cell)), 0, m_rows - 1)};
    }
    size_t CellAt(int column, int row) const { return size_t(row) * size_t(m_columns) + size_t(column); }
    size_t CellOf(DrawPoint p) const
    {
        const auto [column, row] = ColumnAndRow(p);
        return CellAt(column, row);
    }

    const std::vector<const Stroke*>& m_strokes;
    std::vector<char> m_taken;
    double m_left = 0, m_top = 0, m_cell = 1;
    int m_columns = 1, m_rows = 1;
    std::vector<uint32_t> m_cellStart; // index in m_ends of each cell's first end
    std::vector<uint32_t> m_live;      // ends not taken, per cell
    std::vector<uint32_t> m_ends;
};

struct Oriented
{
    const Stroke* stroke;
    bool reversed;
    DrawPoint First() const { return reversed ? stroke->back() : stroke->front(); }
    DrawPoint Last() const { return reversed ? stroke->front() : stroke->back(); }
};

std::vector<Oriented> NearestNeighbourOrder(const std::vector<const Stroke*>& strokes, DrawPoint start)
{
    CEndGrid grid(strokes);
    std::vector<Oriented> order;
    order.reserve(strokes.size());
    DrawPoint at = start;
    for (size_t n = 0; n < strokes.size(); ++n)
    {
        const size_t end = grid.Nearest(at);
        grid.Take(end / 2);
        order.push_back({strokes[end / 2], end % 2 == 1});
        at = order.back().Last();
    }
    return order;
}

// Reversing the run i..j of the order changes only the two moves at its
// ends: from the stroke before it, and to the stroke after it.
void TwoOpt(std::vector<Oriented>& order, DrawPoint start)
{
    constexpr size_t kWindow = 48;
    constexpr int kMostPasses = 8;
    const size_t n = order.size();
    for (int pass = 0; pass < kMostPasses; ++pass)
    {
        bool improved = false;
        for (size_t i = 0; i < n; ++i)
        {
            const DrawPoint before = i == 0 ? start : order[i - 1].Last();
            for (size_t j = i; j < n && j <= i + kWindow; ++j)
            {
                const bool last = j + 1 == n;
                const double now = Distance(before, order[i].First()) +
                                   (last ? 0.0 : Distance(order[j].Last(), order[j + 1].First()));
                const double then = Distance(before, order[j].Last()) +
                                    (last ? 0.0 : Distance(order[i].First(), order[j + 1].First()));
                if (then < now - 1e-9 * (1 + now))
                {
                    std::reverse(order.begin() + i, order.begin() + j + 1);
                    for (size_t k = i; k <= j; ++k)
                        order[k].reversed = !order[k].reversed;
                    improved = true;
                }
            }
        }
        if (!improved)
            break;
    }
}

} // namespace

std::vector<Stroke> OrderForPlotter(const std::vector<Stroke>& strokes, DrawPoint start)
{
    std::vector<Stroke> drawn;
    std::vector<const Stroke*> pointers;
    for (const Stroke& stroke : strokes)
        if (stroke.size() > 1)
        {
            drawn.push_back(stroke);
            pointers.push_back(&stroke);
        }
    if (drawn.empty())
        return drawn;

    std::vector<Oriented> order = NearestNeighbourOrder(pointers, start);
    TwoOpt(order, start);
    std::vector<Stroke> ordered;
    ordered.reserve(order.size());
    for (const Oriented& o : order)
    {
        ordered.push_back(*o.stroke);
        if (o.reversed)
            std::reverse(ordered.back().begin(), ordered.back().end());
    }
    return PenUpTravel(ordered, start) < PenUpTravel(drawn, start) ? ordered : drawn;
}
