#include "PathOrder.h"

#include "Clamped.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// The neighbours each stroke end knows: the candidates for its pen-up
// moves; the nearest of them the greedy matching's.
constexpr size_t kNeighbours = 10;
constexpr size_t kMatched = 4;
// The ends a cell of the grid holds on average.
constexpr double kEndsPerCell = 3;
// The neighbour lists of many ends are found on up to four threads, each
// given twenty thousand ends or more.
constexpr size_t kMostThreads = 4;
constexpr size_t kEndsPerThread = 20000;
// Strokes ordered in bands, each band on its own thread: so many a band
// at least.
constexpr size_t kStrokesPerBand = 6000;
// A move is made only when it shortens the travel by more than the
// rounding of the lengths it adds up could (a billionth of them), so that
// no two moves undo each other for ever, whatever the coordinates; never
// on a length that is no number.
constexpr double kGain = 1e-9;

bool Shortens(double removed, double added)
{
    return removed - added > kGain * (1 + removed);
}

// Runs job(0) to job(count - 1), all but the first on threads of their
// own when there are any to be had: the first failure, if any, once all
// are done.
template <typename Job>
void RunAll(size_t count, Job job)
{
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](size_t i) {
        try
        {
            job(i);
        }
        catch (...)
        {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(count); // so that only starting a thread can fail below
    std::vector<size_t> here = {0};
    for (size_t i = 1; i < count; ++i)
    {
        try
        {
            threads.emplace_back(run, i);
        }
        catch (const std::system_error&)
        {
            here.push_back(i); // no thread to be had
        }
    }
    for (const size_t i : here)
        run(i);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// A stroke end's place for choosing the order: in floats, from the ends'
// lower left corner, scaled by a power of two so that the extent is about
// a million whatever the coordinates. Half the memory of the points, and
// exact enough for comparing moves; the strokes themselves keep theirs.
struct Spot
{
    float x, y;
};

float Squared(Spot a, Spot b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// A pen-up move's length, worked out in double from the places.
double Length(Spot a, Spot b)
{
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

uint32_t Bits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float FromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// How places were made from points: a point is about (corner + place /
// scale) in halves.
struct Frame
{
    double minX = 0, minY = 0, scale = 1;
    DrawPoint PointOf(Spot p) const { return {2 * (minX / 2 + double(p.x) / scale), 2 * (minY / 2 + double(p.y) / scale)}; }
};

// The places of finite points (any others already replaced), in halves
// so that no difference of two of them overflows.
std::vector<Spot> SpotsOf(const std::vector<DrawPoint>& points, Frame& frame)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const DrawPoint& p : points)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double extent = std::max(maxX / 2 - minX / 2, maxY / 2 - minY / 2);
    int exponent = 0;
    if (extent > 0)
        std::frexp(extent, &exponent);
    // Two factors, each a power of two a double holds, that bring the
    // extent to 2^20: exact but where a difference is below a float's
    // least (a place no nearer any other for it).
    const int shift = 20 - exponent;
    const double first = std::ldexp(1.0, shift / 2), second = std::ldexp(1.0, shift - shift / 2);
    std::vector<Spot> spots(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        spots[i] = {float((points[i].x / 2 - minX / 2) * first * second),
                    float((points[i].y / 2 - minY / 2) * first * second)};
    frame = {minX, minY, first * second};
    return spots;
}

// A grid over some of the stroke ends, cells of about kEndsPerCell ends,
// sized from their extent with a floor and a cap: never more cells than
// ends, and every cell index worked out in double and clamped before it
// becomes an integer.
class CEndGrid
{
public:
    CEndGrid(const std::vector<Spot>& places, std::vector<uint32_t> ids) : m_places(places)
    {
        float maxX = 0, maxY = 0; // the places are from their corner
        for (const uint32_t id : ids)
        {
            maxX = std::max(maxX, places[id].x);
            maxY = std::max(maxY, places[id].y);
        }
        const double ends = double(std::max<size_t>(ids.size(), 1));
        const double width = maxX, height = maxY;
        double cell = std::sqrt(width * height / std::max(1.0, ends / kEndsPerCell));
        cell = std::max({cell, width / ends, height / ends}); // at most as many columns and rows as ends
        if (!(cell > 0))
            cell = 1; // every end in one place
        m_cell = cell;
        m_columns = uint32_t(Index(width / cell, uint32_t(ends))) + 1;
        m_rows = uint32_t(Index(height / cell, uint32_t(ends))) + 1;

        // The ends sorted by cell, each cell's together, with their places.
        const size_t cells = size_t(m_columns) * m_rows;
        m_start.assign(cells + 1, 0);
        for (const uint32_t id : ids)
            ++m_start[CellOf(places[id]) + 1];
        for (size_t c = 0; c < cells; ++c)
            m_start[c + 1] += m_start[c];
        m_ids.resize(ids.size());
        m_spots.resize(ids.size());
        {
            std::vector<uint32_t> fill(m_start.begin(), m_start.end() - 1);
            for (const uint32_t id : ids)
            {
                const uint32_t at = fill[CellOf(places[id])]++;
                m_ids[at] = id;
                m_spots[at] = places[id];
            }
        }
        m_live.resize(cells);
        for (size_t c = 0; c < cells; ++c)
            m_live[c] = m_start[c + 1] - m_start[c];
        m_alive.assign(places.size(), 0);
        for (const uint32_t id : m_ids)
            m_alive[id] = 1;
    }

    // Ends taken out are no longer found by Nearest.
    void Remove(uint32_t end)
    {
        if (m_alive[end])
        {
            m_alive[end] = 0;
            --m_live[CellOf(m_places[end])];
        }
    }

    // The live end nearest to p (of those as near, the first in the
    // grid), or kNone.
    uint32_t Nearest(Spot p) const
    {
        uint32_t best = kNone;
        float bestSquared = INFINITY;
        const auto visit = [&](int64_t x, int64_t y) {
            const size_t c = size_t(y) * m_columns + size_t(x);
            if (m_live[c] == 0)
                return;
            for (uint32_t j = m_start[c]; j < m_start[c + 1]; ++j)
            {
                const float squared = Squared(m_spots[j], p);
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
            // cell, which holds p.
            if (best != kNone && Below(bestSquared, double(ring) * m_cell))
                break;
        }
        return best;
    }

    // For every end, its k nearest ends that allowed(end, candidate)
    // keeps, nearest first, into lists (k an end, kNone where there are
    // fewer). The grid's rows in bands, a few at once on threads of their
    // own when there are many ends: each end's list is its own, the same
    // however many work on them.
    template <typename Allowed>
    void Neighbours(size_t k, Allowed allowed, std::vector<uint32_t>& lists, size_t threads) const
    {
        k = std::min(k, kNeighbours);
        lists.assign(m_places.size() * k, kNone);
        const auto band = [&](uint32_t fromRow, uint32_t toRow) {
            uint64_t best[kNeighbours];
            for (int64_t cy = fromRow; cy < int64_t(toRow); ++cy)
                for (int64_t cx = 0; cx < int64_t(m_columns); ++cx)
                {
                    const size_t c = size_t(cy) * m_columns + size_t(cx);
                    for (uint32_t j = m_start[c]; j < m_start[c + 1]; ++j)
                    {
                        const size_t count = Search(j, cx, cy, k, allowed, best);
                        for (size_t i = 0; i < count; ++i)
                            lists[size_t(m_ids[j]) * k + i] = uint32_t(best[i]);
                    }
                }
        };
        const size_t bands = std::min<size_t>({threads, m_rows, m_ids.size() / kEndsPerThread + 1,
                                               std::max(1u, std::thread::hardware_concurrency())});
        RunAll(bands, [&](size_t b) { band(uint32_t(m_rows * b / bands), uint32_t(m_rows * (b + 1) / bands)); });
    }

private:
    // The k nearest allowed ends of the end at place j of the grid, in
    // cell (cx, cy): from the 3 x 3 cells around it, then ring by ring of
    // cells, each row of a ring looked at only when it may hold one nearer
    // than the k-th found so far. Into best, nearest first; returns how
    // many.
    template <typename Allowed>
    size_t Search(uint32_t j, int64_t cx, int64_t cy, size_t k, Allowed& allowed, uint64_t* best) const
    {
        const uint32_t end = m_ids[j];
        const Spot q = m_spots[j];
        const double left = double(cx) * m_cell, top = double(cy) * m_cell;
        // How far q lies inside its cell from each side.
        const double inLeft = q.x - left, inRight = left + m_cell - q.x;
        const double inTop = q.y - top, inBottom = top + m_cell - q.y;
        const int64_t columns = m_columns, rows = m_rows;
        size_t count = 0;
        float worst = INFINITY; // the k-th nearest's squared distance, once there are k
        // The ends of cells x0 to x1 of row y, which are together.
        const auto scan = [&](int64_t y, int64_t x0, int64_t x1) {
            const size_t row = size_t(y) * m_columns;
            for (uint32_t t = m_start[row + size_t(x0)], last = m_start[row + size_t(x1) + 1]; t < last; ++t)
            {
                const float squared = Squared(m_spots[t], q);
                if (squared > worst)
                    continue;
                const uint64_t key = uint64_t(Bits(squared)) << 32 | m_ids[t];
                if ((count < k || key < best[k - 1]) && allowed(end, m_ids[t]))
                {
                    count = Keep(best, count, k, key);
                    if (count == k)
                        worst = FromBits(uint32_t(best[k - 1] >> 32));
                }
            }
        };
        // How far a row or column of cells ring cells away lies from q.
        const auto gap = [&](int64_t ring, double inside) { return inside + double(ring - 1) * m_cell; };
        const auto mayHold = [&](double gapSquared) { return count < k || !Beyond(double(worst), gapSquared); };
        // Its own row first, then the nearer of the rows beside it: fewer
        // ends kept only to be passed over by nearer ones.
        const int64_t x0 = std::max<int64_t>(cx - 1, 0), x1 = std::min(cx + 1, columns - 1);
        scan(cy, x0, x1);
        const int64_t nearer = inTop < inBottom ? cy - 1 : cy + 1, farther = 2 * cy - nearer;
        for (const int64_t y : {nearer, farther})
            if (y >= 0 && y < rows)
                scan(y, x0, x1);
        const double inside = std::min({inLeft, inRight, inTop, inBottom});
        const int64_t most = std::max(columns, rows);
        for (int64_t ring = 2; ring <= most; ++ring)
        {
            // Nothing in this ring is nearer than its inner edge.
            if (count == k && Below(worst, gap(ring, inside)))
                break;
            const int64_t from = std::max<int64_t>(cx - ring, 0), to = std::min(cx + ring, columns - 1);
            if (cy - ring >= 0 && mayHold(gap(ring, inTop) * gap(ring, inTop)))
                scan(cy - ring, from, to);
            if (cy + ring < rows && mayHold(gap(ring, inBottom) * gap(ring, inBottom)))
                scan(cy + ring, from, to);
            const double gl = gap(ring, inLeft), gr = gap(ring, inRight);
            for (int64_t y = std::max<int64_t>(cy - ring + 1, 0); y <= std::min(cy + ring - 1, rows - 1); ++y)
            {
                const double gy = y < cy ? gap(cy - y, inTop) : y > cy ? gap(y - cy, inBottom) : 0.0;
                if (cx - ring >= 0 && mayHold(gl * gl + gy * gy))
                    scan(y, cx - ring, cx - ring);
                if (cx + ring < columns && mayHold(gr * gr + gy * gy))
                    scan(y, cx + ring, cx + ring);
            }
        }
        return count;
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
    // Whether every place at least distance away is farther than a
    // squared distance in float: with room for the float's rounding, and
    // for a place put in the cell beside where it lies by the double's.
    static bool Below(float squared, double distance)
    {
        return distance > 0 && double(squared) < distance * distance * (1 - 1e-6);
    }
    static bool Beyond(double squared, double gapSquared) { return gapSquared * (1 - 1e-6) > squared; }

    // A cell index of a place's distance from the grid's first cell in
    // cells, clamped to the grid in double first.
    static int64_t Index(double cells, uint32_t count)
    {
        return ClampedTo<int64_t>(std::floor(cells), 0, int64_t(count) - 1);
    }
    int64_t Column(float x) const { return Index(double(x) / m_cell, m_columns); }
    int64_t Row(float y) const { return Index(double(y) / m_cell, m_rows); }
    size_t CellOf(Spot p) const { return size_t(Row(p.y)) * m_columns + size_t(Column(p.x)); }

    // Calls visit(x, y) for each cell of the grid ring cells around (cx, cy).
    template <typename Visit>
    void EachCellOfRing(int64_t cx, int64_t cy, int64_t ring, Visit& visit) const
    {
        const int64_t columns = m_columns, rows = m_rows;
        if (ring == 0)
        {
            visit(cx, cy);
            return;
        }
        const int64_t fromX = std::max<int64_t>(cx - ring, 0), toX = std::min(cx + ring, columns - 1);
        if (cy - ring >= 0)
            for (int64_t x = fromX; x <= toX; ++x)
                visit(x, cy - ring);
        if (cy + ring < rows)
            for (int64_t x = fromX; x <= toX; ++x)
                visit(x, cy + ring);
        const int64_t fromY = std::max<int64_t>(cy - ring + 1, 0), toY = std::min(cy + ring - 1, rows - 1);
        if (cx - ring >= 0)
            for (int64_t y = fromY; y <= toY; ++y)
                visit(cx - ring, y);
        if (cx + ring < columns)
            for (int64_t y = fromY; y <= toY; ++y)
                visit(cx + ring, y);
    }

    const std::vector<Spot>& m_places;
    double m_cell = 1;
    uint32_t m_columns = 1, m_rows = 1;
    std::vector<uint32_t> m_start, m_ids, m_live;
    std::vector<Spot> m_spots; // the ends' places in the grid's order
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
    CTour(const std::vector<Spot>& places, std::vector<uint32_t> order, const std::vector<char>& reversed,
          bool freeStart)
        : m_places(places), m_order(std::move(order)), m_where(m_order.size()), m_size(uint32_t(m_order.size())),
          m_free(2 * (m_size - 1)), m_freeStart(freeStart ? m_free + 1 : kNone)
    {
        for (uint32_t k = 0; k < m_size; ++k)
            m_where[m_order[k]] = k << 1 | uint32_t(reversed[m_order[k]] != 0);
    }

    uint32_t Next(uint32_t s) const
    {
        const uint32_t at = Position(s) + 1;
        return m_order[at == m_size ? 0 : at];
    }
    uint32_t Prev(uint32_t s) const
    {
        const uint32_t at = Position(s);
        return m_order[at == 0 ? m_size - 1 : at - 1];
    }
    uint32_t First(uint32_t s) const { return 2 * s + (m_where[s] & 1); }
    uint32_t Last(uint32_t s) const { return 2 * s + (~m_where[s] & 1); }
    bool IsFirst(uint32_t end) const { return First(end / 2) == end; }
    uint32_t FreeEnd() const { return m_free; }
    // S when the path may begin anywhere (no distance from it either), else kNone.
    uint32_t FreeStart() const { return m_freeStart; }

    // The pen-up move between two ends.
    double Cost(uint32_t a, uint32_t b) const
    {
        return a == m_free || b == m_free || a == m_freeStart || b == m_freeStart ? 0.0
                                                                                  : Length(m_places[a], m_places[b]);
    }

    // Reverses the path from stroke a forward to stroke b, or the rest of
    // the cycle, whichever is shorter: the same cycle either way.
    void Reverse(uint32_t a, uint32_t b)
    {
        uint32_t i = Position(a), j = Position(b);
        uint32_t length = (j + m_size - i) % m_size + 1;
        if (2 * length > m_size)
        {
            std::swap(i, j);
            i = i + 1 == m_size ? 0 : i + 1;
            j = j == 0 ? m_size - 1 : j - 1;
            length = m_size - length;
        }
        // In runs that wrap round neither end of the array.
        for (uint32_t steps = length / 2; steps > 0;)
        {
            const uint32_t run = std::min({steps, m_size - i, j + 1});
            for (const uint32_t last = i + run; i < last; ++i, --j)
            {
                const uint32_t x = m_order[i], y = m_order[j];
                Place(y, i, true);
                Place(x, j, true);
            }
            steps -= run;
            if (i == m_size)
                i = 0;
            if (j == kNone) // j went below 0
                j = m_size - 1;
        }
        if (length % 2)
            m_where[m_order[i]] ^= 1;
    }

    // Moves the path of length strokes from s forward between stroke p and
    // the stroke after it, reversed or not, the strokes on the shorter side
    // of the cycle moving over to make room.
    void Move(uint32_t s, uint32_t length, uint32_t p, bool reversed)
    {
        const uint32_t first = Position(s), last = (first + length - 1) % m_size;
        uint32_t path[3];
        for (uint32_t k = 0; k < length; ++k)
            path[k] = m_order[(first + k) % m_size];
        const uint32_t forward = (Position(p) + m_size - last) % m_size; // strokes after the path up to p
        const uint32_t backward = m_size - length - forward;
        uint32_t to;
        if (forward <= backward)
        {
            for (uint32_t k = 0; k < forward; ++k)
                Place(m_order[(first + length + k) % m_size], (first + k) % m_size, false);
            to = (first + forward) % m_size;
        }
        else
        {
            for (uint32_t k = 0; k < backward; ++k)
                Place(m_order[(first + m_size - 1 - k) % m_size], (last + m_size - k) % m_size, false);
            to = (first + m_size - backward) % m_size;
        }
        for (uint32_t k = 0; k < length; ++k)
            Place(path[reversed ? length - 1 - k : k], (to + k) % m_size, reversed);
    }

    // The strokes from Z on, and whether each is reversed, as the pen goes.
    void Read(std::vector<uint32_t>& strokes, std::vector<char>& reversed) const
    {
        const uint32_t z = m_size - 1;
        const bool backward = m_where[z] & 1;
        strokes.clear();
        reversed.clear();
        for (uint32_t k = 1; k < m_size; ++k)
        {
            const uint32_t s = m_order[(Position(z) + (backward ? m_size - k : k)) % m_size];
            strokes.push_back(s);
            reversed.push_back(char(bool(m_where[s] & 1) != backward));
        }
    }

private:
    uint32_t Position(uint32_t s) const { return m_where[s] >> 1; }
    // Stroke s to place at, turned round if turned.
    void Place(uint32_t s, uint32_t at, bool turned)
    {
        m_order[at] = s;
        m_where[s] = at << 1 | ((m_where[s] & 1) ^ uint32_t(turned));
    }

    const std::vector<Spot>& m_places;
    std::vector<uint32_t> m_order;
    std::vector<uint32_t> m_where; // each stroke's place in the cycle, times two, plus one if reversed
    uint32_t m_size, m_free, m_freeStart;
};

// Greedy matching: the candidate pen-up moves of the neighbour lists from
// the shortest up, each joining two ends that have none yet and strokes of
// two different chains; then the chains walked from S, each one left at
// its far end for the nearest free end of a chain not walked yet.
void GreedyOrder(const std::vector<Spot>& places, const std::vector<uint32_t>& neighbours,
                 std::vector<uint32_t>& order, std::vector<char>& reversed)
{
    const uint32_t ends = uint32_t(places.size());
    const uint32_t n = ends / 2 - 1, d = 2 * n, s = d + 1;
    // A candidate is its end's place in the lists, e * kNeighbours + k,
    // taken once for each pair of ends; sorted by its squared length as a
    // float's bits (which sort as the numbers do), two 16-bit digits,
    // ties in the lists' order.
    const auto other = [&](uint32_t candidate) { return neighbours[candidate]; };
    const auto lengthBits = [&](uint32_t candidate) {
        return Bits(Squared(places[candidate / kNeighbours], places[neighbours[candidate]]));
    };
    const auto eachCandidate = [&](auto take) {
        for (uint32_t e = 0; e < ends; ++e)
            for (uint32_t k = 0; k < kMatched; ++k)
            {
                const uint32_t u = neighbours[size_t(e) * kNeighbours + k];
                if (u == kNone)
                    break;
                const uint32_t* theirs = &neighbours[size_t(u) * kNeighbours];
                if (e < u || std::find(theirs, theirs + kMatched, e) == theirs + kMatched)
                    take(e * uint32_t(kNeighbours) + k);
            }
    };
    // Counted first: room for just so many.
    size_t count = 0;
    eachCandidate([&](uint32_t) { ++count; });
    std::vector<uint32_t> candidates;
    candidates.reserve(count);
    eachCandidate([&](uint32_t c) { candidates.push_back(c); });
    {
        std::vector<uint32_t> spare(candidates.size());
        std::vector<uint32_t> starts(65537);
        for (const int shift : {0, 16})
        {
            std::fill(starts.begin(), starts.end(), 0);
            for (const uint32_t c : candidates)
                ++starts[((lengthBits(c) >> shift) & 0xFFFF) + 1];
            for (size_t b = 0; b < 65536; ++b)
                starts[b + 1] += starts[b];
            for (const uint32_t c : candidates)
                spare[starts[(lengthBits(c) >> shift) & 0xFFFF]++] = c;
            candidates.swap(spare);
        }
    }

    std::vector<uint32_t> link(ends, kNone); // the end each end is joined to
    {
        std::vector<uint32_t> chain(n + 1); // union-find over the strokes, Z included
        for (uint32_t i = 0; i <= n; ++i)
            chain[i] = i;
        const auto root = [&](uint32_t x) {
            while (chain[x] != x)
                x = chain[x] = chain[chain[x]];
            return x;
        };
        link[d] = d; // D is where the pen ends: joined to nothing
        for (const uint32_t c : candidates)
        {
            const uint32_t a = c / uint32_t(kNeighbours), b = other(c);
            if (link[a] != kNone || link[b] != kNone)
                continue;
            const uint32_t ra = root(a / 2), rb = root(b / 2);
            if (ra == rb)
                continue;
            chain[ra] = rb;
            link[a] = b;
            link[b] = a;
        }
    }
    std::vector<uint32_t>().swap(candidates);

    // Only the free ends of chains are places to go on to.
    std::vector<uint32_t> free;
    for (uint32_t e = 0; e < ends; ++e)
        if (link[e] == kNone && e != s)
            free.push_back(e);
    CEndGrid grid(places, std::move(free));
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
    const uint32_t z = strokes, d = tour.FreeEnd(), start = tour.FreeStart();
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
    // The candidates for an end: its neighbours nearer than bound, then,
    // for the 2-opt moves, D (and S when the path may begin anywhere).
    const auto eachCandidate = [&](uint32_t end, double bound, auto try_, bool freeEnds) {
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
        return freeEnds && (try_(d, 0.0) || (start != kNone && try_(start, 0.0)));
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
        }, true);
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
        }, true);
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
            }, false);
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

namespace {

// A band's plotting order, and where it begins and ends.
struct BandOrder
{
    std::vector<PlotStep> steps;
    DrawPoint first, last;
};

// The plotting order of n >= 2 strokes' finite ends (as PlotOrder's) from
// start, or from anywhere when freeStart (start is then only where the
// greedy walk sets out from), on up to threads threads.
BandOrder OrderEnds(std::vector<DrawPoint> ends, DrawPoint start, bool freeStart, size_t threads)
{
    const uint32_t n = uint32_t(ends.size() / 2);
    // The places of the ends, and S; D's is S's but never used.
    ends.push_back(start);
    ends.push_back(start);
    Frame frame;
    const std::vector<Spot> places = SpotsOf(ends, frame);
    std::vector<DrawPoint>().swap(ends);
    const uint32_t d = 2 * n;
    std::vector<uint32_t> neighbours;
    {
        std::vector<uint32_t> all(2 * n + 1); // every end but D
        for (uint32_t e = 0; e < d; ++e)
            all[e] = e;
        all[d] = d + 1;
        CEndGrid grid(places, std::move(all));
        grid.Neighbours(kNeighbours, [&](uint32_t end, uint32_t other) { return other / 2 != end / 2; }, neighbours,
                        threads);
    }

    std::vector<uint32_t> order;
    std::vector<char> reversed;
    GreedyOrder(places, neighbours, order, reversed);
    CTour tour(places, std::move(order), reversed, freeStart);
    Improve(tour, neighbours, n);
    std::vector<uint32_t>().swap(neighbours);
    tour.Read(order, reversed);
    BandOrder band;
    band.steps.reserve(n);
    for (size_t k = 0; k < order.size(); ++k)
        band.steps.push_back({order[k], reversed[k] != 0});
    const PlotStep first = band.steps.front(), last = band.steps.back();
    band.first = frame.PointOf(places[2 * first.stroke + (first.reversed ? 1 : 0)]);
    band.last = frame.PointOf(places[2 * last.stroke + (last.reversed ? 0 : 1)]);
    return band;
}

} // namespace

std::vector<PlotStep> PlotOrder(std::vector<DrawPoint> ends, DrawPoint start)
{
    const uint32_t n = uint32_t(ends.size() / 2);
    std::vector<PlotStep> steps;
    if (n < 2)
    {
        for (uint32_t i = 0; i < n; ++i)
            steps.push_back({i, false});
        return steps;
    }
    // A place that is not a finite number is taken as the start's for
    // choosing the order (the strokes themselves are not changed).
    if (!std::isfinite(start.x) || !std::isfinite(start.y))
        start = {0, 0};
    for (DrawPoint& p : ends)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            p = start;
    // Many strokes are ordered in bands across the drawing, the same
    // number in each, at once on threads of their own; each band after
    // the first begins where it likes, and is drawn from its end nearer
    // the pen. How many bands depends on the strokes alone.
    const size_t bands = std::min<size_t>(kMostThreads, std::max<size_t>(1, n / kStrokesPerBand));
    if (bands == 1)
        return OrderEnds(std::move(ends), start, false, kMostThreads).steps;

    // The strokes by the height of their middles, from the side of the
    // start, ties in their order; the bands' strokes in their order.
    std::vector<std::vector<uint32_t>> members(bands);
    {
        double minY = INFINITY, maxY = -INFINITY;
        for (const DrawPoint& p : ends)
        {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const bool upward = std::fabs(start.y / 2 - minY / 2) <= std::fabs(maxY / 2 - start.y / 2);
        std::vector<std::pair<double, uint32_t>> heights(n);
        for (uint32_t i = 0; i < n; ++i)
        {
            const double middle = ends[2 * i].y / 2 + ends[2 * i + 1].y / 2;
            heights[i] = {upward ? middle : -middle, i};
        }
        std::vector<uint32_t> bandOf(n);
        size_t from = 0;
        for (size_t b = 0; b < bands; ++b)
        {
            const size_t to = n * (b + 1) / bands;
            if (to < n)
                std::nth_element(heights.begin() + long(from), heights.begin() + long(to), heights.end());
            for (size_t k = from; k < to; ++k)
                bandOf[heights[k].second] = uint32_t(b);
            from = to;
        }
        std::vector<std::pair<double, uint32_t>>().swap(heights);
        for (size_t b = 0; b < bands; ++b)
            members[b].reserve(n * (b + 1) / bands - n * b / bands);
        for (uint32_t i = 0; i < n; ++i)
            members[bandOf[i]].push_back(i);
    }
    std::vector<BandOrder> orders(bands);
    {
        // Each band's ends, and where the one after the first sets out
        // from: its corner on the side of the band before it.
        std::vector<std::vector<DrawPoint>> bandEnds(bands);
        std::vector<DrawPoint> starts(bands, start);
        for (size_t b = 0; b < bands; ++b)
        {
            bandEnds[b].reserve(2 * members[b].size() + 2);
            double minX = INFINITY, minY = INFINITY, maxY = -INFINITY;
            for (const uint32_t i : members[b])
                for (const DrawPoint& p : {ends[2 * i], ends[2 * i + 1]})
                {
                    bandEnds[b].push_back(p);
                    minX = std::min(minX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
            if (b > 0)
                starts[b] = {minX, std::fabs(start.y / 2 - minY / 2) <= std::fabs(start.y / 2 - maxY / 2) ? minY : maxY};
        }
        std::vector<DrawPoint>().swap(ends);
        RunAll(bands, [&](size_t b) { orders[b] = OrderEnds(std::move(bandEnds[b]), starts[b], b > 0, 1); });
    }
    steps.reserve(n);
    DrawPoint at = start;
    for (size_t b = 0; b < bands; ++b)
    {
        BandOrder& band = orders[b];
        const bool backward = b > 0 && Distance(at, band.last) < Distance(at, band.first);
        if (backward)
        {
            std::reverse(band.steps.begin(), band.steps.end());
            for (PlotStep& step : band.steps)
                step.reversed = !step.reversed;
        }
        for (const PlotStep& step : band.steps)
            steps.push_back({members[b][step.stroke], step.reversed});
        at = backward ? band.first : band.last;
        std::vector<PlotStep>().swap(band.steps);
    }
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
