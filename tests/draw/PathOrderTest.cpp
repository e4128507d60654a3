// The plotting order: the same strokes, each whole and perhaps reversed
// (a closed one perhaps entered at another of its points), with less
// pen-up travel, never more, whatever the coordinates.
#include "draw/PathOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The same point, a coordinate that is no number matching one that is not
// either.
bool Same(DrawPoint a, DrawPoint b)
{
    const auto same = [](double u, double v) { return u == v || (std::isnan(u) && std::isnan(v)); };
    return same(a.x, b.x) && same(a.y, b.y);
}

// Whether a is b, or b with its points taken from another one on, for a
// closed stroke (its last point its first).
bool SameOrEnteredElsewhere(const Stroke& a, const Stroke& b)
{
    if (a.size() != b.size())
        return false;
    const size_t points = a.size();
    const bool closed = points >= 4 && Same(a.front(), a.back()) && Same(b.front(), b.back());
    for (size_t shift = 0; shift < (closed ? points - 1 : 1); ++shift)
    {
        bool same = true;
        for (size_t k = 0; k < points && same; ++k)
            same = Same(a[k], b[closed ? (k + shift) % (points - 1) : k]);
        if (same)
            return true;
    }
    return false;
}

// Each stroke of ordered is one of strokes, forward or reversed (a closed
// one perhaps from another point), and every one of them is there once.
void ExpectTheSameStrokes(const std::vector<Stroke>& ordered, const std::vector<Stroke>& strokes)
{
    ASSERT_EQ(ordered.size(), strokes.size());
    std::vector<bool> used(strokes.size(), false);
    for (const Stroke& stroke : ordered)
    {
        const Stroke reversed(stroke.rbegin(), stroke.rend());
        bool found = false;
        for (size_t i = 0; i < strokes.size() && !found; ++i)
            if (!used[i] && (SameOrEnteredElsewhere(stroke, strokes[i]) || SameOrEnteredElsewhere(reversed, strokes[i])))
                used[i] = found = true;
        EXPECT_TRUE(found);
    }
}

std::vector<Stroke> RandomStrokes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0, 1000), step(-20, 20);
    std::vector<Stroke> strokes;
    for (size_t i = 0; i < count; ++i)
    {
        Stroke stroke{{coordinate(random), coordinate(random)}};
        for (size_t n = 1 + random() % 4; n > 0; --n)
            stroke.push_back({stroke.back().x + step(random), stroke.back().y + step(random)});
        strokes.push_back(stroke);
    }
    return strokes;
}

TEST(PathOrder, ScatteredStrokesTravelFarLess)
{
    for (const unsigned seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        const std::vector<Stroke> strokes = RandomStrokes(400, seed);
        const DrawPoint home{0, 1000};
        const std::vector<Stroke> ordered = OrderForPlotter(strokes, home);
        ExpectTheSameStrokes(ordered, strokes);
        // A random order travels about half the square's width a stroke;
        // in order, neighbours are some 50 apart.
        EXPECT_LT(PenUpTravel(ordered, home), PenUpTravel(strokes, home) / 5);
    }
}

// The nearest neighbour alone: from where the pen is, the stroke with the
// nearest end, drawn from that end.
double NearestNeighbourTravel(std::vector<Stroke> strokes, DrawPoint at)
{
    double travel = 0;
    while (!strokes.empty())
    {
        size_t best = 0;
        bool reversed = false;
        double bestDistance = INFINITY;
        for (size_t i = 0; i < strokes.size(); ++i)
            for (const bool fromEnd : {false, true})
            {
                const DrawPoint p = fromEnd ? strokes[i].back() : strokes[i].front();
                const double distance = std::hypot(p.x - at.x, p.y - at.y);
                if (distance < bestDistance)
                    bestDistance = distance, best = i, reversed = fromEnd;
            }
        travel += bestDistance;
        at = reversed ? strokes[best].front() : strokes[best].back();
        strokes.erase(strokes.begin() + long(best));
    }
    return travel;
}

TEST(PathOrder, TheLocalImprovementShortensTheNearestNeighboursTour)
{
    for (const unsigned seed : {8u, 9u, 10u})
    {
        SCOPED_TRACE(seed);
        const std::vector<Stroke> strokes = RandomStrokes(300, seed);
        const double greedy = NearestNeighbourTravel(strokes, {0, 0});
        EXPECT_LT(PenUpTravel(OrderForPlotter(strokes, {0, 0}), {0, 0}), greedy * 0.97);
    }
}

TEST(PathOrder, StrokesAreReversedWhereTheirEndIsNearer)
{
    // From the origin: the second stroke's end is at hand, the first's far.
    const std::vector<Stroke> strokes = {{{50, 0}, {60, 0}}, {{10, 0}, {1, 0}}};
    const std::vector<Stroke> ordered = OrderForPlotter(strokes, {0, 0});
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0], (Stroke{{1, 0}, {10, 0}}));
    EXPECT_EQ(ordered[1], (Stroke{{50, 0}, {60, 0}}));
}

TEST(PathOrder, AnOrderNothingShortensIsKept)
{
    // Strokes end to end along a line, from the start: no move at all.
    std::vector<Stroke> strokes;
    for (int i = 0; i < 50; ++i)
        strokes.push_back({{double(i), 0}, {double(i) + 1, 0}});
    EXPECT_EQ(OrderForPlotter(strokes, {0, 0}), strokes);

    // One stroke just behind the start, then a long row ahead: the nearest
    // neighbour runs down the row first and comes all the way back, the
    // local moves reach too few strokes to mend that, and the given order
    // is kept.
    std::vector<Stroke> row = {{{-1.5, 0}, {-1.4, 0}}};
    for (int i = 1; i <= 100; ++i)
        row.push_back({{double(i), 0}, {double(i) + 0.1, 0}});
    EXPECT_EQ(OrderForPlotter(row, {0, 0}), row);
}

TEST(PathOrder, AClosedStrokeIsEnteredAtThePointNearestItsMoves)
{
    // A square drawn from its top right corner; from the start, and on to
    // the stroke above, its top left corner is the nearest way through.
    const Stroke square = {{110, 10}, {110, 0}, {100, 0}, {100, 10}, {110, 10}};
    const std::vector<Stroke> strokes = {square, {{105, 200}, {105, 300}}};
    const std::vector<Stroke> ordered = OrderForPlotter(strokes, {0, 0});
    ExpectTheSameStrokes(ordered, strokes);
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].front(), (DrawPoint{100, 10}));
    EXPECT_EQ(ordered[0].back(), (DrawPoint{100, 10}));
    EXPECT_EQ(ordered[1].front(), (DrawPoint{105, 200}));
}

// Strokes of a text's kind, letters of three strokes in rows, their
// coordinates multiplied by scale and moved by offset.
std::vector<Stroke> Rows(double scale, DrawPoint offset, int columns, int rows)
{
    std::vector<Stroke> strokes;
    const auto at = [&](double x, double y) { return DrawPoint{offset.x + x * scale, offset.y + y * scale}; };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const double x = column * 12, y = row * 24;
            strokes.push_back({at(x, y + 16), at(x + 4, y)});
            strokes.push_back({at(x + 8, y + 16), at(x + 4, y)});
            strokes.push_back({at(x + 2, y + 9), at(x + 6, y + 9)});
        }
    return strokes;
}

TEST(PathOrder, AnyCoordinatesKeepEveryStrokeInLinearMemory)
{
    // The ends' grid is sized from their extent: tiny, subnormal or huge
    // extents, a point far from the rest, and places that are no number
    // all order (under the sanitizers: no conversion out of range), and
    // 80 x 80 letters a billionth of a billionth wide take no more cells
    // than ends (the square of the ends would not fit in memory).
    struct Case
    {
        const char* name;
        std::vector<Stroke> strokes;
    };
    std::vector<Case> cases = {
        {"tiny", Rows(1e-300, {0, 0}, 80, 80)},
        {"subnormal", Rows(4e-320, {0, 0}, 10, 10)},
        {"huge", Rows(1e300, {-1e307, 1e307}, 10, 10)},
        {"on one line", Rows(1, {0, 0}, 200, 1)},
    };
    std::vector<Stroke> outlier = Rows(1e-300, {0, 0}, 10, 10);
    outlier.push_back({{10, 0}, {10, 1}});
    cases.push_back({"1e-300 beside 10", outlier});
    std::vector<Stroke> far = Rows(1, {0, 0}, 10, 10);
    far.push_back({{1.7e308, -1.7e308}, {-1.7e308, 1.7e308}});
    cases.push_back({"ends 1e308 apart", far});
    std::vector<Stroke> nan = Rows(1, {0, 0}, 10, 10);
    nan.push_back({{std::nan(""), 5}, {5, std::nan("")}});
    cases.push_back({"no number", nan});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DrawPoint home = c.strokes.front().front();
        const std::vector<Stroke> ordered = OrderForPlotter(c.strokes, home);
        ExpectTheSameStrokes(ordered, c.strokes);
    }
}

// The pen-up travel of steps over strokes known by their ends.
double StepsTravel(const std::vector<DrawPoint>& ends, const std::vector<PlotStep>& steps, DrawPoint at)
{
    double travel = 0;
    for (const PlotStep& step : steps)
    {
        travel += Distance(at, ends[2 * step.stroke + (step.reversed ? 1 : 0)]);
        at = ends[2 * step.stroke + (step.reversed ? 0 : 1)];
    }
    return travel;
}

TEST(PathOrder, ManyStrokesAreOrderedInBandsThatJoinUp)
{
    // Enough strokes for four bands, each on a thread of its own: every
    // stroke once, and the same order each time. Scattered, the travel is
    // a small part of the given order's; in four long rows end to end,
    // from below the first, it is the climb from row to row, each band
    // (a row) drawn from its end nearer the pen: one the wrong way round
    // would go back the row's length, one with its strokes the wrong way
    // round their length each.
    std::vector<Stroke> rows;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 6000; ++i)
            rows.push_back({{double(i), 100.0 * row}, {double(i + 1), 100.0 * row}});
    struct Case
    {
        const char* name;
        std::vector<Stroke> strokes;
        DrawPoint home;
        double most;  // the travel, at most
        bool ofGiven; // most is a part of the given order's travel
    };
    // And at the ends of the doubles' range, where only every stroke once
    // is asked for (under the sanitizers: no conversion out of range).
    std::vector<Stroke> huge;
    for (const Stroke& stroke : rows)
        huge.push_back({{stroke[0].x * 1e304, stroke[0].y * 1e304}, {-stroke[1].x * 1e304, stroke[1].y * 1e304}});
    const Case cases[] = {
        {"scattered", RandomStrokes(30000, 4), {0, 1000}, 0.008, true},
        {"in four rows", rows, {0, -10}, 10 + 3 * 100 + 1, false},
        {"1e308 apart", huge, {0, 1e308}, INFINITY, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<DrawPoint> ends;
        for (const Stroke& stroke : c.strokes)
        {
            ends.push_back(stroke.front());
            ends.push_back(stroke.back());
        }
        const std::vector<PlotStep> steps = PlotOrder(ends, c.home);
        ASSERT_EQ(steps.size(), c.strokes.size());
        std::vector<bool> seen(steps.size(), false);
        for (const PlotStep& step : steps)
        {
            ASSERT_LT(step.stroke, seen.size());
            EXPECT_FALSE(seen[step.stroke]);
            seen[step.stroke] = true;
        }
        std::vector<PlotStep> given;
        for (size_t i = 0; i < c.strokes.size(); ++i)
            given.push_back({i, false});
        const double most = c.ofGiven ? c.most * StepsTravel(ends, given, c.home) : c.most;
        EXPECT_LE(StepsTravel(ends, steps, c.home), most);
        const std::vector<PlotStep> again = PlotOrder(ends, c.home);
        EXPECT_TRUE(std::equal(steps.begin(), steps.end(), again.begin(), again.end(),
                               [](const PlotStep& a, const PlotStep& b) {
                                   return a.stroke == b.stroke && a.reversed == b.reversed;
                               }));
    }
}

TEST(PathOrder, StrokesThatDrawNothingAreLeftOut)
{
    EXPECT_TRUE(OrderForPlotter({}, {0, 0}).empty());
    EXPECT_TRUE(OrderForPlotter({{{5, 5}}, {{6, 6}}}, {0, 0}).empty());
    // Every stroke at one point: the ends' grid is a single cell.
    const std::vector<Stroke> same(5, Stroke{{3, 3}, {3, 3}});
    EXPECT_EQ(OrderForPlotter(same, {3, 3}), same);
    const std::vector<Stroke> mixed = {{{0, 0}, {1, 1}}, {{7, 7}}, {{2, 2}, {3, 3}}};
    EXPECT_EQ(OrderForPlotter(mixed, {0, 0}), (std::vector<Stroke>{{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}}));
}

} // namespace
