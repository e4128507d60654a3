#include "PathOrder.h"

#include "Clamped.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// The neighbours each stroke end knows: the candidates for its pen-up
// moves; the nearest of them the greedy matching's.
constexpr size_t kNeighbours = 10;
constexpr size_t kMatched = 4;
// A move is made only when it shortens the travel by more than the
// rounding of the lengths it adds up could (a billionth of them), so that
// no two moves undo each other for ever, whatever the coordinates; never
// on a length that is no number.
constexpr double kGain = 1e-9;

bool Shortens(double removed, double added)
{
    return removed - added > kGain * (1 + removed);
}

// The places of the stroke ends in a grid of cells about eight ends each,
// sized from their extent with a floor and a cap: never more cells than
// ends whatever the coordinates (a drawing a billionth of a unit wide, or
// ends 1e300 apart), and every cell index worked out in double and clamped
// before it becomes an integer.
class CEndGrid
{
public:
    explicit CEndGrid(const std::vector<DrawPoint>& places) : m_places(places), m_cellOf(places.size())
    {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const DrawPoint& p : places)
        {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // In halves, so that no difference of two finite coordinates
        // overflows.
        const double ends = double(places.size());
        const double width = maxX / 2 - minX / 2, height = maxY / 2 - minY / 2;
        double cell = std::sqrt(width) * std::sqrt(height) / std::sqrt(std::max(1.0, ends / 8));
        cell = std::max({cell, width / ends, height / ends}); // at most as many columns and rows as ends
        if (!(cell > 0))
            cell = 1; // every end in one place
        m_halfCell = cell;
        m_left = minX;
        m_top = minY;
        m_columns = uint32_t(Index(width / cell, uint32_t(places.size()))) + 1;
        m_rows = uint32_t(Index(height / cell, uint32_t(places.size()))) + 1;

        // The ends sorted by cell, each cell's together, with their places.
        const size_t cells = size_t(m_columns) * m_rows;
        m_start.assign(cells + 1, 0);
        for (uint32_t i = 0; i < places.size(); ++i)
        {
            m_cellOf[i] = uint32_t(size_t(Row(places[i].y)) * m_columns + size_t(Column(places[i].x)));
            ++m_start[m_cellOf[i] + 1];
        }
        for (size_t c = 0; c < cells; ++c)
            m_start[c + 1] += m_start[c];
        m_ids.resize(places.size());
        m_xs.resize(places.size());
        m_ys.resize(places.size());
        std::vector<uint32_t> fill(m_start.begin(), m_start.end() - 1);
        for (uint32_t i = 0; i < places.size(); ++i)
        {
            const uint32_t at = fill[m_cellOf[i]]++;
            m_ids[at] = i;
            m_xs[at] = places[i].x;
            m_ys[at] = places[i].y;
        }
        m_live.resize(cells);
        for (size_t c = 0; c < cells; ++c)
            m_live[c] = m_start[c + 1] - m_start[c];
        m_alive.assign(places.size(), 1);
    }

    // Ends taken out are no longer found by Nearest.
    void Remove(uint32_t end)
    {
        if (m_alive[end])
        {
            m_alive[end] = 0;
            --m_live[m_cellOf[end]];
        }
    }

    // The live end nearest to p (the first of those as near), or kNone.
    uint32_t Nearest(DrawPoint p) const
    {
        uint32_t best = kNone;
        double bestSquared = INFINITY;
        const auto visit = [&](int64_t x, int64_t y) {
            const size_t c = size_t(y) * m_columns + size_t(x);
            if (m_live[c] == 0)
                return;
            for (uint32_t j = m_start[c]; j < m_start[c + 1]; ++j)
            {
                const double dx = m_xs[j] - p.x, dy = m_ys[j] - p.y, squared = dx * dx + dy * dy;
                if (m_alive[m_ids[j]] && (best == kNone || squared < bestSquared))
                {
                    bestSquared = squared;
                    best = m_ids[j];
                }
            }
        };
        const int64_t cx = Column(p.x), cy = Row(p.y);
        for (int64_t ring = 0; ring <= int64_t(std::max(m_columns, m_rows)); ++ring)
        {
            EachCellOfRing(cx, cy, ring, visit);
            // Every end beyond this ring is at least ring cells from p's
            // cell, which holds p or its nearest point in the grid.
            if (best != kNone && std::sqrt(bestSquared) <= Reach(ring))
                break;
        }
        return best;
    }

    // For every end, its k nearest ends that other(end, candidate) allows,
    // nearest first, into lists (k an end, kNone where there are fewer).
    // Each cell's neighbourhood of 3 x 3 cells is gathered once for all its
    // ends; an end whose k-th nearest may lie beyond it looks further.
    template <typename Other>
    void Neighbours(size_t k, Other other, std::vector<uint32_t>& lists) const
    {
        k = std::min(k, kNeighbours);
        lists.assign(m_places.size() * k, kNone);
        // In floats from the grid's corner, as near enough for choosing
        // neighbours, so that the distances are worked out four at a time.
        std::vector<float> xs, ys, squared;
        std::vector<uint32_t> ids;
        uint64_t best[kNeighbours];
        for (int64_t cy = 0; cy < int64_t(m_rows); ++cy)
            for (int64_t cx = 0; cx < int64_t(m_columns); ++cx)
            {
                const size_t c = size_t(cy) * m_columns + size_t(cx);
                if (m_start[c] == m_start[c + 1])
                    continue;
                xs.clear();
                ys.clear();
                ids.clear();
                const auto gather = [&](int64_t x, int64_t y) {
                    const size_t d = size_t(y) * m_columns + size_t(x);
                    for (uint32_t j = m_start[d]; j < m_start[d + 1]; ++j)
                    {
                        xs.push_back(float(m_xs[j] - m_left));
                        ys.push_back(float(m_ys[j] - m_top));
                    }
                    ids.insert(ids.end(), m_ids.begin() + m_start[d], m_ids.begin() + m_start[d + 1]);
                };
                EachCellOfRing(cx, cy, 0, gather);
                EachCellOfRing(cx, cy, 1, gather);
                squared.resize(xs.size());
                // How far the gathered cells reach from the cell's edges.
                const double left = cx == 0 ? -INFINITY : m_left + 2 * double(cx - 1) * m_halfCell;
                const double right = cx + 1 >= int64_t(m_columns) ? INFINITY : m_left + 2 * double(cx + 2) * m_halfCell;
                const double top = cy == 0 ? -INFINITY : m_top + 2 * double(cy - 1) * m_halfCell;
                const double bottom = cy + 1 >= int64_t(m_rows) ? INFINITY : m_top + 2 * double(cy + 2) * m_halfCell;
                for (uint32_t j = m_start[c]; j < m_start[c + 1]; ++j)
                {
                    const uint32_t end = m_ids[j];
                    const double qx = m_xs[j], qy = m_ys[j];
                    const float fx = float(qx - m_left), fy = float(qy - m_top);
                    for (size_t t = 0; t < xs.size(); ++t)
                        squared[t] = (xs[t] - fx) * (xs[t] - fx) + (ys[t] - fy) * (ys[t] - fy);
                    size_t count = 0;
                    for (size_t t = 0; t < xs.size(); ++t)
                    {
                        const uint64_t key = Key(squared[t], ids[t]);
                        if ((count < k || key < best[k - 1]) && other(end, ids[t]))
                            count = Keep(best, count, k, key);
                    }
                    const double reach = std::min({qx - left, right - qx, qy - top, bottom - qy});
                    if (count < k ? reach != INFINITY : !(std::sqrt(Squared(best[k - 1])) <= reach))
                        count = Farther(end, k, other, best);
                    for (size_t q = 0; q < count; ++q)
                        lists[size_t(end) * k + q] = uint32_t(best[q]);
                }
            }
    }

private:
    // A candidate as one number that orders as its squared distance, as a
    // float (whose bits order as the numbers do), then as its end.
    static uint64_t Key(float squared, uint32_t end)
    {
        uint32_t bits;
        std::memcpy(&bits, &squared, sizeof bits);
        return uint64_t(bits) << 32 | end;
    }
    static double Squared(uint64_t key)
    {
        const uint32_t bits = uint32_t(key >> 32);
        float squared;
        std::memcpy(&squared, &bits, sizeof squared);
        return squared;
    }
    // Keeps key among the k nearest so far, count of them in order, the
    // nearest first: returns the new count.
    static size_t Keep(uint64_t* best, size_t count, size_t k, uint64_t key)
    {
        size_t at = count < k ? count++ : k - 1;
        for (; at > 0 && best[at - 1] > key; --at)
            best[at] = best[at - 1];
        best[at] = key;
        return count;
    }

    // A cell index of a coordinate's distance from the grid's first cell in
    // cells, clamped to the grid in double first (NaN to the first cell).
    static int64_t Index(double cells, uint32_t count)
    {
        return ClampedTo<int64_t>(std::floor(cells), 0, int64_t(count) - 1);
    }
    int64_t Column(double x) const { return Index((x / 2 - m_left / 2) / m_halfCell, m_columns); }
    int64_t Row(double y) const { return Index((y / 2 - m_top / 2) / m_halfCell, m_rows); }
    // How far beyond p's cell a ring of cells around it reaches at least.
    double Reach(int64_t ring) const { return 2 * double(ring) * m_halfCell; }

    // Calls visit(x, y) for each cell of the grid ring cells around (cx, cy).
    template <typename Visit>
    void EachCellOfRing(int64_t cx, int64_t cy, int64_t ring, Visit& visit) const
    {
        const int64_t columns = m_columns, rows = m_rows;
        const auto inside = [&](int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < columns && y < rows; };
        if (ring == 0)
        {
            if (inside(cx, cy))
                visit(cx, cy);
            return;
        }
        for (int64_t x = std::max<int64_t>(cx - ring, 0); x <= std::min(cx + ring, columns - 1); ++x)
        {
            if (inside(x, cy - ring))
                visit(x, cy - ring);
            if (inside(x, cy + ring))
                visit(x, cy + ring);
        }
        for (int64_t y = std::max<int64_t>(cy - ring + 1, 0); y <= std::min(cy + ring - 1, rows - 1); ++y)
        {
            if (inside(cx - ring, y))
                visit(cx - ring, y);
            if (inside(cx + ring, y))
                visit(cx + ring, y);
        }
    }

    // The k nearest allowed ends of one end, ring by ring until no nearer
    // can be left: into best, nearest first; returns how many.
    template <typename Other>
    size_t Farther(uint32_t end, size_t k, Other& other, uint64_t* best) const
    {
        const DrawPoint p = m_places[end];
        size_t count = 0;
        const auto visit = [&](int64_t x, int64_t y) {
            const size_t c = size_t(y) * m_columns + size_t(x);
            for (uint32_t j = m_start[c]; j < m_start[c + 1]; ++j)
            {
                const double dx = m_xs[j] - p.x, dy = m_ys[j] - p.y;
                const uint64_t key = Key(float(dx * dx + dy * dy), m_ids[j]);
                if ((count < k || key < best[k - 1]) && other(end, m_ids[j]))
                    count = Keep(best, count, k, key);
            }
        };
        const int64_t cx = Column(p.x), cy = Row(p.y);
        for (int64_t ring = 0; ring <= int64_t(std::max(m_columns, m_rows)); ++ring)
        {
            EachCellOfRing(cx, cy, ring, visit);
            if (count == k && std::sqrt(Squared(best[k - 1])) <= Reach(ring))
                break;
        }
        return count;
    }

    const std::vector<DrawPoint>& m_places;
    double m_left = 0, m_top = 0, m_halfCell = 1; // the cell's side, halved
    uint32_t m_columns = 1, m_rows = 1;
    std::vector<uint32_t> m_cellOf, m_start, m_ids, m_live;
    std::vector<double> m_xs, m_ys;
    std::vector<char> m_alive;
};

// The plotting order as a cycle of the strokes and one more, Z, whose two
// ends are the pen's start S and a free end D that is no distance from any
// place: read from Z on, the cycle is the pen's path from S, and its cost
// the pen-up travel (the last move, to D, costs nothing). Stroke i's ends
// are 2i (its first point) and 2i + 1 (its last); Z is stroke n, D its end
// 2n and S its end 2n + 1. A stroke in the cycle is drawn forward or
// reversed; the cycle can be reversed as a whole without changing its cost.
class CTour
{
public:
    CTour(const std::vector<DrawPoint>& places, const std::vector<uint32_t>& order, const std::vector<char>& reversed)
        : m_places(places), m_order(order), m_position(order.size()), m_reversed(reversed),
          m_size(uint32_t(order.size())), m_free(2 * (m_size - 1))
    {
        for (uint32_t k = 0; k < m_size; ++k)
            m_position[m_order[k]] = k;
    }

    uint32_t Next(uint32_t s) const { return m_order[m_position[s] + 1 == m_size ? 0 : m_position[s] + 1]; }
    uint32_t Prev(uint32_t s) const { return m_order[m_position[s] == 0 ? m_size - 1 : m_position[s] - 1]; }
    uint32_t First(uint32_t s) const { return 2 * s + (m_reversed[s] ? 1 : 0); }
    uint32_t Last(uint32_t s) const { return 2 * s + (m_reversed[s] ? 0 : 1); }
    bool IsFirst(uint32_t end) const { return First(end / 2) == end; }
    uint32_t FreeEnd() const { return m_free; }

    // The pen-up move between two ends.
    double Cost(uint32_t a, uint32_t b) const
    {
        return a == m_free || b == m_free ? 0.0 : Distance(m_places[a], m_places[b]);
    }

    // Reverses the path from stroke a forward to stroke b, or the rest of
    // the cycle, whichever is shorter: the same cycle either way.
    void Reverse(uint32_t a, uint32_t b)
    {
        uint32_t i = m_position[a], j = m_position[b];
        uint32_t length = (j + m_size - i) % m_size + 1;
        if (2 * length > m_size)
        {
            std::swap(i, j);
            i = i + 1 == m_size ? 0 : i + 1;
            j = j == 0 ? m_size - 1 : j - 1;
            length = m_size - length;
        }
        for (uint32_t k = 0; k < length / 2; ++k)
        {
            const uint32_t x = m_order[i], y = m_order[j];
            Place(y, i);
            Place(x, j);
            m_reversed[x] ^= 1;
            m_reversed[y] ^= 1;
            i = i + 1 == m_size ? 0 : i + 1;
            j = j == 0 ? m_size - 1 : j - 1;
        }
        if (length % 2)
            m_reversed[m_order[i]] ^= 1;
    }

    // Moves the path of length strokes from s forward between stroke p and
    // the stroke after it, reversed or not, the strokes on the shorter side
    // of the cycle moving over to make room.
    void Move(uint32_t s, uint32_t length, uint32_t p, bool reversed)
    {
        const uint32_t first = m_position[s], last = (first + length - 1) % m_size;
        uint32_t path[3];
        for (uint32_t k = 0; k < length; ++k)
            path[k] = m_order[(first + k) % m_size];
        const uint32_t forward = (m_position[p] + m_size - last) % m_size; // strokes after the path up to p
        const uint32_t backward = m_size - length - forward;
        uint32_t to;
        if (forward <= backward)
        {
            for (uint32_t k = 0; k < forward; ++k)
                Place(m_order[(first + length + k) % m_size], (first + k) % m_size);
            to = (first + forward) % m_size;
        }
        else
        {
            for (uint32_t k = 0; k < backward; ++k)
                Place(m_order[(first + m_size - 1 - k) % m_size], (last + m_size - k) % m_size);
            to = (first + m_size - backward) % m_size;
        }
        for (uint32_t k = 0; k < length; ++k)
        {
            const uint32_t x = path[reversed ? length - 1 - k : k];
            Place(x, (to + k) % m_size);
            m_reversed[x] ^= char(reversed);
        }
    }

    // The strokes from Z on, and whether each is reversed, as the pen goes.
    void Read(std::vector<uint32_t>& strokes, std::vector<char>& reversed) const
    {
        const uint32_t z = m_size - 1;
        const bool backward = m_reversed[z];
        strokes.clear();
        reversed.clear();
        for (uint32_t k = 1; k < m_size; ++k)
        {
            const uint32_t s = m_order[(m_position[z] + (backward ? m_size - k : k)) % m_size];
            strokes.push_back(s);
            reversed.push_back(char(bool(m_reversed[s]) != backward));
        }
    }

private:
    void Place(uint32_t s, uint32_t at)
    {
        m_order[at] = s;
        m_position[s] = at;
    }

    const std::vector<DrawPoint>& m_places;
    std::vector<uint32_t> m_order, m_position;
    std::vector<char> m_reversed;
    uint32_t m_size, m_free;
};

// Greedy matching: the candidate pen-up moves of the neighbour lists from
// the shortest up, each joining two ends that have none yet and strokes of
// two different chains; then the chains walked from S, each one left at
// its far end for the nearest free end of a chain not walked yet.
void GreedyOrder(const std::vector<DrawPoint>& places, const std::vector<uint32_t>& neighbours, CEndGrid& grid,
                 std::vector<uint32_t>& order, std::vector<char>& reversed)
{
    const uint32_t ends = uint32_t(places.size());
    const uint32_t n = ends / 2 - 1, d = 2 * n, s = d + 1;
    // Each pair once, its length as a float's bits (which sort as the
    // numbers do) over its index, radix-sorted: the shortest first, ties
    // in the lists' order.
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    pairs.reserve(size_t(ends) * kMatched / 2);
    for (uint32_t e = 0; e < ends; ++e)
        for (size_t k = 0; k < kMatched; ++k)
        {
            const uint32_t u = neighbours[size_t(e) * kNeighbours + k];
            if (u == kNone)
                break;
            const uint32_t* other = &neighbours[size_t(u) * kNeighbours];
            if (e < u || std::find(other, other + kMatched, e) == other + kMatched)
                pairs.emplace_back(e, u);
        }
    std::vector<uint64_t> keys(pairs.size()), spare(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const float length = float(Distance(places[pairs[i].first], places[pairs[i].second]));
        uint32_t bits;
        std::memcpy(&bits, &length, sizeof bits);
        keys[i] = uint64_t(bits) << 32 | uint64_t(i);
    }
    for (int shift = 32; shift < 64; shift += 8)
    {
        size_t count[257] = {};
        for (const uint64_t key : keys)
            ++count[((key >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b)
            count[b + 1] += count[b];
        for (const uint64_t key : keys)
            spare[count[(key >> shift) & 0xFF]++] = key;
        keys.swap(spare);
    }

    std::vector<uint32_t> link(ends, kNone); // the end each end is joined to
    std::vector<uint32_t> chain(n + 1);      // union-find over the strokes, Z included
    for (uint32_t i = 0; i <= n; ++i)
        chain[i] = i;
    const auto root = [&](uint32_t x) {
        while (chain[x] != x)
            x = chain[x] = chain[chain[x]];
        return x;
    };
    link[d] = d; // D is where the pen ends: joined to nothing
    for (const uint64_t key : keys)
    {
        const auto [a, b] = pairs[uint32_t(key)];
        if (link[a] != kNone || link[b] != kNone)
            continue;
        const uint32_t ra = root(a / 2), rb = root(b / 2);
        if (ra == rb)
            continue;
        chain[ra] = rb;
        link[a] = b;
        link[b] = a;
    }

    // Only the free ends of chains are places to go on to.
    for (uint32_t e = 0; e < ends; ++e)
        if (link[e] != kNone || e == s)
            grid.Remove(e);
    order.assign(1, n);
    reversed.assign(n + 1, 0);
    uint32_t at = s;
    for (uint32_t taken = 0; taken < n; ++taken)
    {
        const uint32_t e = link[at] != kNone ? link[at] : grid.Nearest(places[at]);
        order.push_back(e / 2);
        reversed[e / 2] = char(e % 2);
        grid.Remove(e);
        grid.Remove(e ^ 1);
        at = e ^ 1;
    }
}

// Local search with the neighbour lists: 2-opt moves (a path reversed, so
// that an end is joined to one of its neighbours) and or-opt moves (a path
// of one to three strokes moved, either way round, beside a neighbour of
// one of its ends), each made as soon as it shortens the travel, until none
// does; a stroke is looked at again only when a move changed its moves.
void Improve(CTour& tour, const std::vector<uint32_t>& neighbours, uint32_t strokes)
{
    const uint32_t z = strokes, d = tour.FreeEnd();
    std::vector<uint32_t> queue;
    std::vector<char> queued(strokes + 1, 1);
    for (uint32_t s = 0; s <= strokes; ++s)
        queue.push_back(s);
    const auto push = [&](uint32_t s) {
        if (!queued[s])
        {
            queued[s] = 1;
            queue.push_back(s);
        }
    };
    // The candidates for an end: its neighbours nearer than bound, then D.
    const auto eachCandidate = [&](uint32_t end, double bound, auto try_) {
        for (size_t k = 0; k < kNeighbours; ++k)
        {
            const uint32_t u = neighbours[size_t(end) * kNeighbours + k];
            if (u == kNone)
                break;
            const double cost = tour.Cost(end, u);
            if (cost >= bound - kGain)
                break;
            if (try_(u, cost))
                return true;
        }
        return try_(d, 0.0);
    };

    // 2-opt from the pen-up move after stroke s: its last end x joined to
    // a neighbour u that is the last end of stroke j, x's old next y to
    // the stroke after j.
    const auto twoOptAfter = [&](uint32_t s) {
        const uint32_t t = tour.Next(s), x = tour.Last(s), y = tour.First(t);
        const double xy = tour.Cost(x, y);
        return eachCandidate(x, xy, [&](uint32_t u, double xu) {
            const uint32_t j = u / 2;
            if (tour.IsFirst(u) || j == s)
                return false;
            const uint32_t v = tour.First(tour.Next(j));
            if (!Shortens(xy + tour.Cost(u, v), xu + tour.Cost(y, v)))
                return false;
            tour.Reverse(t, j);
            push(t);
            push(j);
            push(v / 2);
            return true;
        });
    };
    // And before it: its first end y joined to a neighbour u that is the
    // first end of stroke j, y's old previous x to the stroke before j.
    const auto twoOptBefore = [&](uint32_t s) {
        const uint32_t p = tour.Prev(s), x = tour.Last(p), y = tour.First(s);
        const double xy = tour.Cost(x, y);
        return eachCandidate(y, xy, [&](uint32_t u, double yu) {
            const uint32_t j = u / 2;
            if (!tour.IsFirst(u) || j == s)
                return false;
            const uint32_t pj = tour.Prev(j), w = tour.Last(pj);
            if (!Shortens(xy + tour.Cost(w, u), yu + tour.Cost(x, w)))
                return false;
            tour.Reverse(s, pj);
            push(p);
            push(pj);
            push(j);
            return true;
        });
    };
    // Or-opt of the path s..e of length strokes, Z not in it.
    const auto orOpt = [&](uint32_t s, uint32_t e, uint32_t length) {
        const uint32_t a = tour.Prev(s), b = tour.Next(e);
        if (a == e || b == s)
            return false;
        const uint32_t fs = tour.First(s), le = tour.Last(e), la = tour.Last(a), fb = tour.First(b);
        const double around = tour.Cost(la, fs) + tour.Cost(le, fb), closed = tour.Cost(la, fb);
        if (!Shortens(around, closed))
            return false;
        const double removed = around - closed; // what taking the path out saves
        for (const uint32_t end : {fs, le})
        {
            const bool fromFirst = end == fs;
            const bool moved = eachCandidate(end, removed, [&](uint32_t u, double) {
                const uint32_t j = u / 2;
                for (uint32_t q = s;; q = tour.Next(q))
                {
                    if (q == j)
                        return false; // u is in the path
                    if (q == e)
                        break;
                }
                // Beside u: after j when u is its last end, before it when
                // its first; reversed when that puts the path's ends the
                // other way round.
                const bool after = !tour.IsFirst(u);
                const uint32_t p = after ? j : tour.Prev(j), q = after ? tour.Next(j) : j;
                const bool reversed = after != fromFirst;
                if (p == a || p == e || q == s)
                    return false;
                const uint32_t lp = tour.Last(p), fq = tour.First(q);
                const double added = reversed ? tour.Cost(lp, le) + tour.Cost(fs, fq) : tour.Cost(lp, fs) + tour.Cost(le, fq);
                if (!Shortens(around + tour.Cost(lp, fq), closed + added))
                    return false;
                tour.Move(s, length, p, reversed);
                for (const uint32_t changed : {a, b, p, q, s, e})
                    push(changed);
                return true;
            });
            if (moved)
                return true;
        }
        return false;
    };

    for (size_t head = 0; head < queue.size(); ++head)
    {
        const uint32_t s = queue[head];
        queued[s] = 0;
        for (bool improved = true; improved;)
        {
            improved = twoOptAfter(s) || twoOptBefore(s);
            if (improved || s == z)
                continue;
            // The paths that s begins, and those it ends.
            uint32_t e = s, f = s;
            for (uint32_t length = 1; length <= 3 && !improved; ++length)
            {
                if (length > 1)
                {
                    e = tour.Next(e);
                    f = tour.Prev(f);
                }
                improved = (e != z && orOpt(s, e, length)) || (length > 1 && f != z && orOpt(f, s, length));
                if (e == z || f == z)
                    break;
            }
        }
    }
}

// A closed stroke (back where it began) can be drawn from any of its
// points: from the one that makes the moves to it and from it shortest.
// Returns, for each stroke, the point it now begins at (0 for most).
std::vector<size_t> EnterClosedStrokesNearest(std::vector<Stroke>& strokes, DrawPoint start)
{
    std::vector<size_t> entered(strokes.size(), 0);
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        Stroke& stroke = strokes[i];
        const DrawPoint before = i == 0 ? start : strokes[i - 1].back();
        const size_t best = ClosedStrokeEntry(stroke.data(), stroke.size(), before,
                                              i + 1 == strokes.size() ? nullptr : &strokes[i + 1].front());
        if (best == 0)
            continue;
        Stroke rotated(stroke.size());
        EnteredAt(stroke.data(), stroke.size(), best, rotated.data());
        stroke.swap(rotated);
        entered[i] = best;
    }
    return entered;
}

// The closed stroke as it was before it was made to begin at its point at.
void EnterAt(Stroke& stroke, size_t at)
{
    const size_t points = stroke.size() - 1; // the first is the last too
    Stroke original(stroke.size());
    for (size_t k = 0; k < points; ++k)
        original[k] = stroke[(k + points - at) % points];
    original.back() = original.front();
    stroke.swap(original);
}

} // namespace

size_t ClosedStrokeEntry(const DrawPoint* points, size_t count, DrawPoint before, const DrawPoint* after)
{
    if (count < 4 || !(points[0] == points[count - 1]))
        return 0;
    const auto cost = [&](const DrawPoint& p) { return Distance(before, p) + (after ? Distance(p, *after) : 0.0); };
    size_t best = 0;
    double bestCost = cost(points[0]);
    for (size_t k = 1; k + 1 < count; ++k)
        if (const double c = cost(points[k]); Shortens(bestCost, c))
        {
            bestCost = c;
            best = k;
        }
    return best;
}

void EnteredAt(const DrawPoint* points, size_t count, size_t at, DrawPoint* entered)
{
    // The first point is the last too.
    std::copy(points + at, points + count - 1, entered);
    std::copy(points, points + at + 1, entered + (count - 1 - at));
}

std::vector<PlotStep> PlotOrder(std::vector<DrawPoint> ends, DrawPoint start)
{
    const uint32_t n = uint32_t(ends.size() / 2);
    std::vector<PlotStep> steps;
    steps.reserve(n);
    if (n < 2)
    {
        for (uint32_t i = 0; i < n; ++i)
            steps.push_back({i, false});
        return steps;
    }
    // The places of the ends, and S; D's is S's but never used. A place
    // that is not a finite number is taken as the start's for choosing the
    // order (the strokes themselves are not changed).
    if (!std::isfinite(start.x) || !std::isfinite(start.y))
        start = {0, 0};
    std::vector<DrawPoint>& places = ends;
    for (DrawPoint& p : places)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            p = start;
    places.push_back(start);
    places.push_back(start);
    const uint32_t d = 2 * n;
    CEndGrid grid(places);
    grid.Remove(d);
    std::vector<uint32_t> neighbours;
    grid.Neighbours(kNeighbours, [&](uint32_t end, uint32_t other) { return other / 2 != end / 2 && other != d; },
                    neighbours);

    std::vector<uint32_t> order;
    std::vector<char> reversed;
    GreedyOrder(places, neighbours, grid, order, reversed);
    CTour tour(places, order, reversed);
    Improve(tour, neighbours, n);
    tour.Read(order, reversed);
    for (size_t k = 0; k < order.size(); ++k)
        steps.push_back({order[k], reversed[k] != 0});
    return steps;
}

std::vector<Stroke> OrderForPlotter(std::vector<Stroke> strokes, DrawPoint start)
{
    std::vector<Stroke> drawn;
    drawn.reserve(strokes.size());
    for (Stroke& stroke : strokes)
        if (stroke.size() > 1)
            drawn.push_back(std::move(stroke));
    if (drawn.size() < 2)
        return drawn;
    const double given = PenUpTravel(drawn, start);
    if (!std::isfinite(start.x) || !std::isfinite(start.y))
        start = {0, 0};

    std::vector<DrawPoint> ends;
    ends.reserve(2 * drawn.size() + 2); // and the two places the order adds
    ends.resize(2 * drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        ends[2 * i] = drawn[i].front();
        ends[2 * i + 1] = drawn[i].back();
    }
    const std::vector<PlotStep> steps = PlotOrder(std::move(ends), start);

    std::vector<Stroke> ordered;
    ordered.reserve(steps.size());
    for (const PlotStep& step : steps)
    {
        ordered.push_back(std::move(drawn[step.stroke]));
        if (step.reversed)
            std::reverse(ordered.back().begin(), ordered.back().end());
    }
    const std::vector<size_t> entered = EnterClosedStrokesNearest(ordered, start);
    if (PenUpTravel(ordered, start) < given)
        return ordered;
    // Nothing shorter than the order given: that one, as it was.
    for (size_t k = 0; k < steps.size(); ++k)
    {
        if (entered[k])
            EnterAt(ordered[k], entered[k]);
        drawn[steps[k].stroke] = std::move(ordered[k]);
        if (steps[k].reversed)
            std::reverse(drawn[steps[k].stroke].begin(), drawn[steps[k].stroke].end());
    }
    return drawn;
}
