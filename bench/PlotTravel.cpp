/*
 * Reads pen strokes out of HP-GL text and measures the travel between them: the pen-up distance of
 * a given order, and a distance that no order of the same strokes, drawn from either end, can
 * beat. Both measures begin at 0,0 and count no return there. The bound grows a spanning tree in
 * rounds, with CComponents holding the groups joined so far and CPointTree finding the nearest
 * point outside a group. The tree's labels are a snapshot of the groups, so each round must call
 * Label before its first Nearest.
 */
#include "PlotTravel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace {

double Distance(PlotPoint a, PlotPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Disjoint sets over the indices 0 to n - 1, each set named by its root, an index that is its own
// parent. A parent is never larger than its child, so the walk in Find must end and the root is
// the smallest index of its set.
class CComponents
{
public:
    explicit CComponents(size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    size_t Find(size_t i)
    {
        // Each step also hangs i on its grandparent, which halves the path for later calls.
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    // Returns false when a and b were already in one set, which tells the caller that an edge
    // between them would close a cycle.
    bool Join(size_t a, size_t b)
    {
        a = Find(a);
        b = Find(b);
        if (a == b)
            return false;
        m_parent[std::max(a, b)] = std::min(a, b);
        return true;
    }

private:
    std::vector<size_t> m_parent;
};

// A k-d tree over the points whose nodes know when all their points are in
// one component, so that the search for the nearest point of another
// component skips them.
class CPointTree
{
public:
    // Keeps a reference to the points, so the caller's vector must outlive the tree and stay
    // unchanged. It must hold at least one point, since Label reads the first point of every leaf.
    explicit CPointTree(const std::vector<PlotPoint>& points) : m_points(points), m_order(points.size())
    {
        std::iota(m_order.begin(), m_order.end(), 0);
        Build(0, m_order.size());
    }

    // Every node's component: the one all its points are in, or none.
    void Label(const std::vector<size_t>& component)
    {
        for (size_t n = m_nodes.size(); n-- > 0;)
        {
            Node& node = m_nodes[n];
            if (node.left == kNone)
            {
                // Starts from the first point's component and falls back to kNone at the first
                // point that differs. Components are point indices, so none of them can equal
                // kNone.
                node.component = component[m_order[node.begin]];
                for (size_t i = node.begin; i < node.end; ++i)
                    if (component[m_order[i]] != node.component)
                        node.component = kNone;
            }
            else
                node.component = m_nodes[node.left].component == m_nodes[node.right].component
                                     ? m_nodes[node.left].component
                                     : kNone;
        }
    }

    // The nearest point to point p that is not in the component, and its
    // distance; of points as near, the first in the points' order, so that
    // the edges chosen never tie in a cycle.
    void Nearest(size_t p, size_t component, const std::vector<size_t>& components, size_t& best,
                 double& bestDistance) const
    {
        Search(0, m_points[p], component, components, best, bestDistance);
    }

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    static constexpr size_t kLeaf = 8;

    // A node covers m_order[begin, end) and the bounding box of those points; left is kNone in a
    // leaf.
    struct Node
    {
        size_t begin, end, left, right, component;
        double minX, minY, maxX, maxY;
    };

    // Built parent before children, so a walk from the last node back
    // labels children first.
    size_t Build(size_t begin, size_t end)
    {
        // Nodes are reached by index across the recursion, because the push_back in a child's
        // Build can reallocate m_nodes and leave a reference dangling.
        const size_t index = m_nodes.size();
        m_nodes.push_back({begin, end, kNone, kNone, kNone, INFINITY, INFINITY, -INFINITY, -INFINITY});
        for (size_t i = begin; i < end; ++i)
        {
            const PlotPoint& q = m_points[m_order[i]];
            Node& node = m_nodes[index];
            node.minX = std::min(node.minX, q.x);
            node.maxX = std::max(node.maxX, q.x);
            node.minY = std::min(node.minY, q.y);
            node.maxY = std::max(node.maxY, q.y);
        }
        if (end - begin <= kLeaf)
            return index;
        const bool alongX = m_nodes[index].maxX - m_nodes[index].minX >= m_nodes[index].maxY - m_nodes[index].minY;
        // Halving by count keeps the depth logarithmic even when many points coincide, and leaves
        // no child empty: 9 points split into 4 and 5.
        const size_t middle = begin + (end - begin) / 2;
        std::nth_element(m_order.begin() + long(begin), m_order.begin() + long(middle), m_order.begin() + long(end),
                         [&](size_t a, size_t b) {
                             return alongX ? m_points[a].x < m_points[b].x : m_points[a].y < m_points[b].y;
                         });
        const size_t left = Build(begin, middle);
        const size_t right = Build(middle, end);
        m_nodes[index].left = left;
        m_nodes[index].right = right;
        return index;
    }

    // The least distance from p to anything in the box, 0 when p is inside. For a box from x = 10
    // to 20, p.x = 4 gives dx = 6 and p.x = 15 gives 0.
    static double BoxDistance(const Node& node, PlotPoint p)
    {
        const double dx = std::max({node.minX - p.x, 0.0, p.x - node.maxX});
        const double dy = std::max({node.minY - p.y, 0.0, p.y - node.maxY});
        return std::hypot(dx, dy);
    }

    void Search(size_t n, PlotPoint p, size_t component, const std::vector<size_t>& components, size_t& best,
                double& bestDistance) const
    {
        const Node& node = m_nodes[n];
        // A box exactly as far as the best so far is still searched, as it may hold an equally
        // near point with a lower index.
        if (node.component == component || BoxDistance(node, p) > bestDistance)
            return;
        if (node.left == kNone)
        {
            for (size_t i = node.begin; i < node.end; ++i)
            {
                const size_t q = m_order[i];
                if (components[q] == component)
                    continue;
                const double d = Distance(p, m_points[q]);
                if (d < bestDistance || (d == bestDistance && q < best))
                {
                    bestDistance = d;
                    best = q;
                }
            }
            return;
        }
        // The nearer child first, so that the other is mostly pruned.
        size_t first = node.left, second = node.right;
        if (BoxDistance(m_nodes[second], p) < BoxDistance(m_nodes[first], p))
            std::swap(first, second);
        Search(first, p, component, components, best, bestDistance);
        Search(second, p, component, components, best, bestDistance);
    }

    const std::vector<PlotPoint>& m_points;
    std::vector<size_t> m_order;
    std::vector<Node> m_nodes;
};

} // namespace

// Turns PD coordinates into strokes, keeping just the two ends of each. "PU10,20;PD30,20,30,40;"
// moves to 10,20, opens a stroke there with the first PD pair and extends it with the second,
// giving one stroke from 10,20 to 30,40.
std::vector<PlotStroke> HpglStrokes(const std::string& hpgl)
{
    std::vector<PlotStroke> strokes;
    PlotPoint at{0, 0};
    bool down = false;
    size_t i = 0;
    while (i + 2 <= hpgl.size())
    {
        // Without a closing semicolon, find returns npos and the command runs to the end of the
        // text.
        const size_t end = std::min(hpgl.find(';', i), hpgl.size());
        const std::string command = hpgl.substr(i, 2);
        std::vector<double> numbers;
        for (const char* c = hpgl.c_str() + i + 2; c < hpgl.c_str() + end;)
        {
            char* next = nullptr;
            numbers.push_back(std::strtod(c, &next));
            c = next < hpgl.c_str() + end && *next == ',' ? next + 1 : hpgl.c_str() + end;
        }
        // Coordinates are taken in pairs, so a lone number, as in "SP1", moves nothing.
        for (size_t k = 0; k + 1 < numbers.size(); k += 2)
        {
            const PlotPoint p{numbers[k], numbers[k + 1]};
            if (command == "PD" && !down)
                strokes.push_back({at, p});
            else if (command == "PD")
                strokes.back().last = p;
            at = p;
            down = command == "PD";
        }
        // A PU without coordinates never enters the loop above, so the pen is lifted here.
        if (command == "PU")
            down = false;
        i = end + 1;
        while (i < hpgl.size() && (hpgl[i] == '\n' || hpgl[i] == '\r'))
            ++i;
    }
    return strokes;
}

double PenUpTravel(const std::vector<PlotStroke>& strokes)
{
    double travel = 0;
    PlotPoint at{0, 0};
    for (const PlotStroke& stroke : strokes)
    {
        travel += Distance(at, stroke.first);
        at = stroke.last;
    }
    return travel;
}

// The pen-up moves of any order, together with the strokes, connect the start to every stroke, so
// they weigh at least as much as a minimum spanning tree in which the strokes cost nothing.
// Without strokes the result is 0.
double TravelLowerBound(const std::vector<PlotStroke>& strokes)
{
    // Point 0 is the start; stroke i's ends are 2i + 1 and 2i + 2.
    std::vector<PlotPoint> points{{0, 0}};
    CComponents components(1 + 2 * strokes.size());
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        points.push_back(strokes[i].first);
        points.push_back(strokes[i].last);
        // A stroke's ends are joined before the first round and add no weight, since that distance
        // is drawn with the pen down.
        components.Join(2 * i + 1, 2 * i + 2);
    }
    CPointTree tree(points);
    std::vector<size_t> component(points.size());
    double weight = 0;
    // Boruvka: each round joins every component to its nearest other one.
    for (;;)
    {
        // The groups are frozen for the whole search; joins wait until every component has picked
        // its edge.
        for (size_t p = 0; p < points.size(); ++p)
            component[p] = components.Find(p);
        tree.Label(component);
        std::vector<size_t> bestFrom(points.size(), SIZE_MAX), bestTo(points.size(), SIZE_MAX);
        std::vector<double> bestDistance(points.size(), INFINITY);
        bool joined = false;
        // Each component's lightest edge out, ties going to the edge of the
        // lowest ends, so that every component picks by the same order.
        const auto lighter = [](double d, size_t p, size_t q, double e, size_t r, size_t s) {
            if (d != e)
                return d < e;
            return std::minmax(p, q) < std::minmax(r, s);
        };
        for (size_t p = 0; p < points.size(); ++p)
        {
            const size_t c = component[p];
            // SIZE_MAX is above every index, so a point exactly as far as bestDistance[c] is still
            // reported and lighter can settle the tie.
            size_t q = SIZE_MAX;
            double d = bestDistance[c]; // only as near or nearer can be lighter
            tree.Nearest(p, c, component, q, d);
            if (q != SIZE_MAX && (bestTo[c] == SIZE_MAX || lighter(d, p, q, bestDistance[c], bestFrom[c], bestTo[c])))
            {
                bestDistance[c] = d;
                bestFrom[c] = p;
                bestTo[c] = q;
            }
        }
        // Two components often pick the same edge, and Join accepts it once. With strokes 3,4 to
        // 3,10 and 3,12 to 0,12, the start adds 5, the first stroke adds 2, and the second
        // stroke's pick of that same edge is refused, for a total of 7.
        for (size_t c = 0; c < points.size(); ++c)
            if (bestTo[c] != SIZE_MAX && components.Join(bestFrom[c], bestTo[c]))
            {
                weight += bestDistance[c];
                joined = true;
            }
        // With a single component left, the root's label prunes every search, no edge is found and
        // the tree is complete.
        if (!joined)
            return weight;
    }
}
