// The plotting order: the same strokes, each whole and perhaps reversed,
// with less pen-up travel, never more.
#include "draw/PathOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Each stroke of ordered is one of strokes, forward or reversed, and every
// one of them is there once.
void ExpectTheSameStrokes(const std::vector<Stroke>& ordered, const std::vector<Stroke>& strokes)
{
    ASSERT_EQ(ordered.size(), strokes.size());
    std::vector<bool> used(strokes.size(), false);
    for (const Stroke& stroke : ordered)
    {
        const Stroke reversed(stroke.rbegin(), stroke.rend());
        bool found = false;
        for (size_t i = 0; i < strokes.size() && !found; ++i)
            if (!used[i] && (strokes[i] == stroke || strokes[i] == reversed))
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
