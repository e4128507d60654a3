#include "GlyphComposer.h"

#include "StrokeShapes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace shapes;

enum class Accent
{
    Grave,
    Acute,
    Circumflex,
    Tilde,
    Diaeresis,
    Ring,
    Cedilla,
    Breve,
};

// A font's glyphs by code, its measures, and the accents made from its
// strokes.
class CKit
{
public:
    explicit CKit(const std::vector<JhfGlyph>& records) : m_records(records) {}

    const JhfGlyph* Get(int code) const
    {
        const long n = long(code) - 32;
        return n >= 0 && size_t(n) < m_records.size() ? &m_records[size_t(n)] : nullptr;
    }
    bool Has(const char* codes) const
    {
        for (; *codes; ++codes)
            if (!Get(static_cast<unsigned char>(*codes)) || InkBox(Get(static_cast<unsigned char>(*codes))->strokes).Empty())
                return false;
        return true;
    }
    const Strokes& Of(int code) const { return Get(code)->strokes; }

    // The measures every composed glyph is placed by; false when the font
    // has not the letters that give them.
    bool Measure()
    {
        if (!Has("oHx.,'`^~-/\\|"))
            return false;
        const Box o = InkBox(Of('o'));
        m_xTop = InkBox(Of('x')).minY;
        m_baseline = o.maxY;
        m_capTop = InkBox(Of('H')).minY;
        m_unit = (m_baseline - m_capTop) / 21;
        m_axis = InkBox(Of('-')).MidY();
        return m_unit > 0 && m_xTop > m_capTop && m_xTop < m_baseline;
    }

    double Unit() const { return m_unit; }
    double XTop() const { return m_xTop; }
    double Baseline() const { return m_baseline; }
    double CapTop() const { return m_capTop; }
    double Axis() const { return m_axis; }

    // How far the letters lean: the change of x along the l's stem for a
    // unit of y (negative for an italic, whose stems go right as they rise).
    double Slant() const
    {
        if (!Has("l"))
            return 0;
        const double y1 = m_capTop + 6 * m_unit, y2 = m_baseline - 6 * m_unit;
        const double slant = (LeftStemAt(Of('l'), y2, 3 * m_unit) - LeftStemAt(Of('l'), y1, 3 * m_unit)) / (y2 - y1);
        return std::max(-0.5, std::min(0.5, slant));
    }
    // Whether the letters join: the o, once closed, goes on to the next.
    bool Cursive() const
    {
        for (const auto& stroke : Of('o'))
            for (size_t i = 2; i + 1 < stroke.size(); ++i)
                if (stroke[i].x == stroke[0].x && stroke[i].y == stroke[0].y)
                    return true;
        return false;
    }
    // Strokes drawn upright made to lean as the letters do, and the
    // letters' strokes stood upright.
    Strokes Leaning(const Strokes& strokes) const
    {
        const double slant = Slant(), y0 = m_baseline;
        return Mapped(strokes, [=](JhfPoint p) { return JhfPoint{p.x + slant * (p.y - y0), p.y}; });
    }
    Strokes Upright(const Strokes& strokes) const
    {
        const double slant = Slant(), y0 = m_baseline;
        return Mapped(strokes, [=](JhfPoint p) { return JhfPoint{p.x - slant * (p.y - y0), p.y}; });
    }

    // The marks, as the font draws them.
    Strokes Mark(Accent accent) const
    {
        // A grave as wide as it is high is a wedge, and its mirror image
        // the acute; a narrow one is a quotation mark, and the slashes
        // make the two accents instead.
        const Box grave = InkBox(Of('`'));
        const bool wedge = grave.Width() >= 0.6 * grave.Height();
        switch (accent)
        {
        case Accent::Grave:
            return wedge ? Of('`') : Of('\\');
        case Accent::Acute:
            return wedge ? Scaled(Of('`'), -1, 1, grave.MidX(), 0) : Of('/');
        case Accent::Circumflex:
            return Caret();
        case Accent::Tilde:
            return Of('~');
        case Accent::Diaeresis:
            return Dot();
        case Accent::Ring:
            return Ring();
        case Accent::Cedilla:
            return Of(',');
        case Accent::Breve:
            return Breve();
        }
        return {};
    }

    // The dot of the i, or the period.
    Strokes Dot() const
    {
        if (Has("i"))
        {
            const Strokes dot = Above(Of('i'), m_xTop - m_unit);
            if (!dot.empty() && InkBox(dot).maxY < m_xTop - 0.5 * m_unit)
                return dot;
        }
        return Of('.');
    }

    // The i without its dot.
    Strokes DotlessI() const
    {
        Strokes stem;
        for (const auto& stroke : Of('i'))
            if (InkBox({stroke}).maxY >= m_xTop - 0.5 * m_unit)
                stem.push_back(stroke);
        return stem;
    }

private:
    // The caret, or the head of an arrow standing in its place: its
    // widest stroke.
    Strokes Caret() const
    {
        const Strokes& caret = Of('^');
        if (InkBox(caret).maxY < m_axis)
            return caret;
        const std::vector<JhfPoint>* widest = nullptr;
        for (const auto& stroke : caret)
            if (!widest || InkBox({stroke}).Width() > InkBox({*widest}).Width())
                widest = &stroke;
        return {*widest};
    }

    // The small o's loop, or the zero's, or a round one of sixteen sides
    // where neither is closed.
    Strokes Ring() const
    {
        for (const char c : {'o', '0'})
            if (Has(std::string(1, c).c_str()))
            {
                // A loop as wide as high, give or take, and not a small
                // part of the letter.
                const Strokes loop = FirstLoop(Of(c));
                const Box box = InkBox(loop), whole = InkBox(Of(c));
                if (!loop.empty() && box.Width() >= 0.5 * box.Height() && box.Height() >= 0.5 * box.Width() &&
                    box.Height() >= 0.6 * whole.Height())
                    return Scaled(loop, box.Height() / box.Width(), 1, box.MidX(), box.MidY()); // round

            }
        std::vector<JhfPoint> circle;
        for (int i = 0; i <= 16; ++i)
            circle.push_back({5 * std::cos(i * kPi / 8), 5 * std::sin(i * kPi / 8)});
        return {circle};
    }

    // A breve: the part above the x-height of a letter that has one (the
    // Cyrillic short i).
    Strokes Breve() const
    {
        if (Has("e"))
        {
            const Strokes breve = Above(Of('e'), m_xTop - m_unit);
            if (!breve.empty())
                return breve;
        }
        return Scaled(Caret(), 1, -1, 0, 0);
    }

    const std::vector<JhfGlyph>& m_records;
    double m_xTop = 0, m_baseline = 0, m_capTop = 0, m_unit = 1, m_axis = 0;
};

// How large an accent is, in the font's units (a 21st of the capitals'
// height), over a capital and over a small letter.
struct AccentSize
{
    double width, height;
};

AccentSize SizeOf(Accent accent, bool capital)
{
    switch (accent)
    {
    case Accent::Grave:
    case Accent::Acute:
        return capital ? AccentSize{4, 3.5} : AccentSize{5, 5};
    case Accent::Circumflex:
    case Accent::Breve:
        return capital ? AccentSize{8, 3} : AccentSize{8, 4};
    case Accent::Tilde:
        return capital ? AccentSize{9, 2.5} : AccentSize{9, 3};
    case Accent::Diaeresis:
        return capital ? AccentSize{2, 2} : AccentSize{2.2, 2.2};
    case Accent::Ring:
        return capital ? AccentSize{4.5, 4.5} : AccentSize{5.5, 5.5};
    case Accent::Cedilla:
        return AccentSize{4, 5};
    }
    return {0, 0};
}

JhfGlyph MakeGlyph(double left, double right, const Strokes& strokes)
{
    JhfGlyph glyph;
    glyph.left = int(std::floor(left));
    glyph.right = int(std::ceil(right));
    glyph.strokes = OnGrid(strokes);
    return glyph;
}

// The glyph of the strokes, with the side room of the font's letters.
JhfGlyph WithRoom(const CKit& kit, const Strokes& strokes)
{
    const Box box = InkBox(strokes);
    return MakeGlyph(box.minX - 3 * kit.Unit(), box.maxX + 3 * kit.Unit(), strokes);
}

// The accent for a letter of base (its strokes as given, its bounds from
// left to right) with its box: above the letter, centred over the top of
// it (so that it leans with an italic), or, a cedilla, hung from the
// middle of its foot; never reaching past its bounds.
Strokes PlacedAccent(const CKit& kit, Accent accent, const Strokes& base, double left, double right, bool capital)
{
    const double u = kit.Unit();
    const AccentSize size = SizeOf(accent, capital);
    const Box box = InkBox(base);
    const double room = right - left - u; // half a unit clear of each bound
    const bool below = accent == Accent::Cedilla;
    const Box part = InkBox(below ? Below(base, box.maxY - box.Height() / 3) : Above(base, box.minY + box.Height() / 3));
    double x = part.Empty() ? box.MidX() : part.MidX();

    Strokes mark;
    if (accent == Accent::Diaeresis)
    {
        const Strokes dot = Fitted(kit.Mark(accent), size.width * u, size.height * u);
        const double dotWidth = InkBox(dot).Width();
        const double apart = std::min(5.5 * u, room - dotWidth);
        mark = Joined(Moved(dot, -apart / 2, 0), Moved(dot, apart / 2, 0));
    }
    else
        mark = Fitted(kit.Mark(accent), std::min(size.width * u, room), size.height * u);

    const double half = InkBox(mark).Width() / 2;
    x = std::max(left + u / 2 + half, std::min(right - u / 2 - half, x));
    const double gap = (capital ? 1.5 : 2) * u;
    return below ? TopAt(mark, x, box.maxY) : BottomAt(mark, x, box.minY - gap);
}

JhfGlyph Accented(const CKit& kit, const JhfGlyph& base, const Strokes& baseStrokes, Accent accent, bool capital)
{
    return MakeGlyph(base.left, base.right,
                     Joined(baseStrokes, PlacedAccent(kit, accent, baseStrokes, base.left, base.right, capital)));
}

// A spacing accent: the mark alone, where it stands over a small letter.
JhfGlyph SpacingAccent(const CKit& kit, Accent accent)
{
    const JhfGlyph& o = *kit.Get('o');
    const bool below = accent == Accent::Cedilla;
    Strokes mark = PlacedAccent(kit, accent, kit.Of('o'), o.left, o.right, false);
    if (below)
        mark = Moved(mark, 0, kit.Baseline() - InkBox(mark).minY);
    const Box box = InkBox(mark);
    return MakeGlyph(box.minX - 2 * kit.Unit(), box.maxX + 2 * kit.Unit(), Moved(mark, -box.MidX(), 0));
}

// Turned upside down, the x-height standing where the baseline was: the
// Spanish opening marks.
JhfGlyph Inverted(const CKit& kit, const JhfGlyph& glyph)
{
    const double c = kit.XTop() + kit.Baseline();
    return MakeGlyph(-glyph.right, -glyph.left,
                     Mapped(glyph.strokes, [=](JhfPoint p) { return JhfPoint{-p.x, c - p.y}; }));
}

// A small copy of a glyph at the height of the capitals' tops, as a
// superscript or an ordinal stands.
Strokes Raised(const CKit& kit, const Strokes& strokes, double k)
{
    const Box box = InkBox(strokes);
    return Moved(Scaled(strokes, k, k, box.MidX(), box.minY), 0, kit.CapTop() - box.minY);
}

JhfGlyph Superscript(const CKit& kit, int code)
{
    const JhfGlyph& glyph = *kit.Get(code);
    const double k = 0.6;
    const Box box = InkBox(glyph.strokes);
    const Strokes small = Raised(kit, glyph.strokes, k);
    const double mid = box.MidX();
    return MakeGlyph(mid + (glyph.left - mid) * k, mid + (glyph.right - mid) * k, small);
}

// ª and º: the small letter, raised, over a bar.
JhfGlyph Ordinal(const CKit& kit, int code)
{
    const double u = kit.Unit();
    const Strokes small = Raised(kit, kit.Of(code), 0.6);
    const Box box = InkBox(small);
    const Strokes bar = TopAt(Stretched(kit.Of('-'), box.Width()), box.MidX(), box.maxY + 2 * u);
    return WithRoom(kit, Joined(small, bar));
}

// « and »: two chevrons of the font's < or >, at the height of the x.
JhfGlyph Guillemet(const CKit& kit, int code)
{
    const double u = kit.Unit();
    const Strokes chevron = Fitted(kit.Of(code), 0, 8 * u);
    const double apart = 0.6 * InkBox(chevron).Width() + 1.5 * u;
    const double y = (kit.XTop() + kit.Baseline()) / 2;
    return WithRoom(kit, Joined(CentredAt(chevron, -apart / 2, y), CentredAt(chevron, apart / 2, y)));
}

// ¼ ½ ¾: a small numerator high at the left, a small denominator on the
// baseline at the right, a slash between.
JhfGlyph Fraction(const CKit& kit, int numerator, int denominator)
{
    const double u = kit.Unit();
    const double k = 0.5;
    const Strokes slash = Fitted(kit.Of('/'), 0, 21 * u);
    const Strokes top = Scaled(kit.Of(numerator), k, k, 0, 0);
    const Strokes bottom = Scaled(kit.Of(denominator), k, k, 0, 0);
    const double y = kit.CapTop() + 10.5 * u; // the slash's middle
    const Strokes placedSlash = Moved(slash, 0, y);
    const Box topBox = InkBox(top), bottomBox = InkBox(bottom);
    Strokes all = placedSlash;
    Append(all, Moved(top, -1.5 * u - topBox.maxX, kit.CapTop() - topBox.minY));
    Append(all, Moved(bottom, 1.5 * u - bottomBox.minX, kit.Baseline() - bottomBox.maxY));
    return WithRoom(kit, all);
}

// Æ and æ: the A, or a, joined to the E, or e. The capital keeps the A's
// left leg and bar, left of the E's stem, which stands on the A's apex;
// the small letters overlap by a little.
JhfGlyph Ligature(const CKit& kit, int first, int second, bool capital)
{
    const double u = kit.Unit();
    const JhfGlyph& a = *kit.Get(first);
    const JhfGlyph& e = *kit.Get(second);
    const Box aBox = InkBox(a.strokes), eBox = InkBox(e.strokes);
    double shift;
    Strokes left = a.strokes;
    if (capital && !kit.Cursive())
    {
        // The apex, and the E's stem, just below the top; the E moves
        // there, and the A is cut along the E's stem.
        const double y = aBox.minY + 2 * u;
        const std::vector<double> apex = Crossings(a.strokes, y);
        const double apexX = apex.empty() ? aBox.MidX() : (apex.front() + apex.back()) / 2;
        const double yLow = eBox.maxY - 2 * u;
        const double stemTop = LeftStemAt(e.strokes, y, 3 * u);
        const double stemLow = LeftStemAt(e.strokes, yLow, 3 * u);
        shift = apexX - stemTop;
        // Keep what lies left of the line through the stem's two points.
        const double x0 = stemTop + shift, x1 = stemLow + shift;
        const double nx = y - yLow, ny = x1 - x0; // normal pointing right of the stem
        const double norm = nx * x0 + ny * y;
        left = Clipped(a.strokes, nx > 0 ? nx : -nx, nx > 0 ? ny : -ny, nx > 0 ? norm : -norm);
    }
    else
        shift = aBox.maxX - eBox.minX - (capital ? 4 : 2.5) * u;
    return MakeGlyph(a.left, e.right + shift, Joined(left, Moved(e.strokes, shift, 0)));
}

// Ø and ø: the slash through the O.
JhfGlyph Slashed(const CKit& kit, int code)
{
    const JhfGlyph& o = *kit.Get(code);
    const Box box = InkBox(o.strokes);
    const Strokes slash = Fitted(kit.Of('/'), o.right - o.left - kit.Unit(), box.Height() + 3 * kit.Unit());
    return MakeGlyph(o.left, o.right, Joined(o.strokes, CentredAt(slash, box.MidX(), box.MidY())));
}

// Ð: a bar across the D's stem.
JhfGlyph Barred(const CKit& kit, int code)
{
    const double u = kit.Unit();
    const JhfGlyph& d = *kit.Get(code);
    const Box box = InkBox(d.strokes);
    const double y = box.MidY();
    const double stem = LeftStemAt(d.strokes, y, 3 * u);
    const Strokes bar = Stretched(kit.Of('-'), 7 * u);
    return MakeGlyph(std::min<double>(d.left, stem - 5 * u), d.right,
                     Joined(d.strokes, CentredAt(bar, stem + 0.5 * u, y)));
}

// ð: an o with the upper half of a ) rising from its right side to the
// height of the ascenders, crossed by a short bar.
JhfGlyph Eth(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& o = *kit.Get('o');
    // The o's own loop, without the stroke on to the next letter of a script.
    const Strokes loop = FirstLoop(o.strokes);
    const Box box = InkBox(kit.Cursive() && !loop.empty() ? loop : o.strokes);
    // The ) stood upright, so that scaled up its curve still bends back
    // over the o, and made to lean again as the letters do.
    const Strokes paren = kit.Upright(kit.Of(')'));
    const Box parenBox = InkBox(paren);
    const Strokes upper = Above(paren, parenBox.MidY());
    const double height = box.MidY() - kit.CapTop();
    const Box upperBox = InkBox(upper);
    const double k = height / upperBox.Height();
    const double x = box.maxX - kit.Slant() * (box.MidY() - kit.Baseline()); // upright
    const Strokes rise = kit.Leaning(Moved(Scaled(upper, k, k, upperBox.maxX, upperBox.maxY), x - upperBox.maxX,
                                           box.MidY() - upperBox.maxY));
    const double barY = kit.CapTop() + 0.4 * (box.minY - kit.CapTop());
    const std::vector<double> at = Crossings(rise, barY);
    const double barX = at.empty() ? box.MidX() : (at.front() + at.back()) / 2;
    const Strokes bar = Turned(Stretched(kit.Of('-'), 5 * u), -20, 0, 0);
    return MakeGlyph(o.left, o.right, Joined(Joined(o.strokes, rise), CentredAt(bar, barX, barY)));
}

// Þ: the P with its bowl moved down; þ: the p with the b's ascender.
JhfGlyph Thorn(const CKit& kit, bool capital)
{
    const double u = kit.Unit();
    if (capital && kit.Cursive())
    {
        // The P brought down, with the b's ascender above its stem.
        const JhfGlyph& p = *kit.Get('P');
        const Strokes low = Scaled(p.strokes, 1, 0.75, 0, kit.Baseline());
        const double top = InkBox(low).minY;
        const Strokes& b = kit.Of('b');
        const Strokes ascender = Above(b, kit.XTop());
        const double shift = LeftStemAt(low, top + 3 * u, 3 * u) - LeftStemAt(b, kit.XTop(), 3 * u);
        return MakeGlyph(p.left, p.right, Joined(low, Moved(ascender, shift, top + 3 * u - kit.XTop())));
    }
    if (capital)
    {
        const JhfGlyph& p = *kit.Get('P');
        const Box box = InkBox(p.strokes);
        const std::vector<double> low = Crossings(p.strokes, box.maxY - 3 * u);
        const double stemRight = low.empty() ? box.MidX() : low.back();
        // What lies right of the stem (leaning as the letters do) and
        // clear of the foot moves down.
        const double slant = kit.Slant(), y0 = box.maxY - 3 * u;
        const double cut = stemRight + 0.25 * u - slant * y0, foot = box.maxY - 2 * u;
        const Strokes right = Clipped(p.strokes, -1, slant, -cut);
        Strokes stays = Clipped(p.strokes, 1, -slant, cut);
        Append(stays, Below(right, foot));
        return MakeGlyph(p.left, p.right, Joined(stays, Moved(Above(right, foot), 0, 0.2 * box.Height())));
    }
    // The stems matched low in the bowls, clear of an italic p's entry stroke.
    const JhfGlyph& p = *kit.Get('p');
    const Strokes& b = kit.Of('b');
    const double y = kit.Baseline() - 3 * u;
    const double shift = LeftStemAt(p.strokes, y, 3 * u) - LeftStemAt(b, y, 3 * u);
    return MakeGlyph(p.left, p.right, Joined(p.strokes, Moved(Above(b, kit.XTop()), shift, 0)));
}

// The strokes of an f that lie flat at the x-height or a little below it:
// its bar.
bool IsBarOfF(const CKit& kit, const std::vector<JhfPoint>& stroke)
{
    const double u = kit.Unit();
    const Box box = InkBox({stroke});
    return box.Height() <= 1.5 * u && box.Width() >= 1.5 * u && box.MidY() >= kit.XTop() - 2 * u &&
           box.MidY() <= kit.XTop() + 3.5 * u;
}

// ß the old way: the long s and a z (where the font's s is long) or s,
// the ligature the letter comes from, the second letter under the long
// s's hook. The long s is the font's s, or its f without the bar.
JhfGlyph LongSharpS(const CKit& kit, char second)
{
    const double u = kit.Unit();
    const bool longS = second == 'z';
    Strokes first = kit.Of('s');
    if (!longS)
    {
        first.clear();
        for (const auto& stroke : kit.Of('f'))
            if (!IsBarOfF(kit, stroke))
                first.push_back(stroke);
        if (first.empty())
            first = kit.Of('f');
    }
    const JhfGlyph& f = *kit.Get(longS ? 's' : 'f');
    const JhfGlyph& g = *kit.Get(second);
    const double stem = LeftStemAt(first, kit.Baseline() - 3 * u, 3 * u);
    const std::vector<double> at = Crossings(first, kit.Baseline() - 3 * u);
    const double stemRight = at.empty() ? stem : std::max(stem, at.back());
    const double shift = stemRight + 1.5 * u - InkBox(g.strokes).minX;
    return MakeGlyph(f.left, g.right + shift, Joined(first, Moved(g.strokes, shift, 0)));
}

// The height of a B's waist, where its bowls meet: where, in the middle
// of its height, its right side comes in the furthest.
double WaistOf(const CKit& kit, const Strokes& b)
{
    const double u = kit.Unit();
    double waist = (kit.CapTop() + kit.Baseline()) / 2, least = Box::kHuge;
    for (double y = kit.CapTop() + 7 * u; y <= kit.Baseline() - 7 * u; y += u / 4)
    {
        const std::vector<double> at = Crossings(b, y);
        if (!at.empty() && at.back() < least)
        {
            least = at.back();
            waist = y;
        }
    }
    return waist;
}

// The right side of a B or a 3 for a ß: the strokes right of the line
// x = from, that line moved to x and the rest narrowed by k, and the
// waist, where the two bowls meet, raised to just below the x-height, so
// that the upper bowl is the smaller.
Strokes RightSide(const CKit& kit, const Strokes& source, double from, double x, double k)
{
    const double waist = WaistOf(kit, source), to = kit.XTop() + kit.Unit();
    const double top = kit.CapTop(), base = kit.Baseline();
    return Mapped(Clipped(source, -1, 0, -from), [=](JhfPoint p) {
        const double y = p.y <= waist ? top + (p.y - top) * (to - top) / (waist - top)
                                      : to + (p.y - waist) * (base - to) / (base - waist);
        return JhfPoint{x + (p.x - from) * k, y};
    });
}

// ß in a font whose letters join: the f's stem and the loop of its
// descender, from the top of its ascender down (without the stroke up to
// it and the one on to the next letter), and the right half of the 3 hung
// from that top.
JhfGlyph CursiveSharpS(const CKit& kit)
{
    Strokes f;
    for (const auto& stroke : kit.Of('f'))
    {
        size_t top = 0;
        for (size_t i = 1; i < stroke.size(); ++i)
            if (stroke[i].y < stroke[top].y)
                top = i;
        // Down from the top, and round the descender's loop back up to
        // the baseline, where the stroke on to the next letter begins.
        std::vector<JhfPoint> kept;
        size_t bottom = top;
        for (size_t i = top; i < stroke.size(); ++i)
        {
            if (stroke[i].y > stroke[bottom].y)
                bottom = i;
            if (i > bottom && stroke[i].y <= kit.Baseline() && stroke[bottom].y > kit.Baseline())
            {
                const JhfPoint p = stroke[i - 1], q = stroke[i];
                const double t = (kit.Baseline() - p.y) / (q.y - p.y);
                kept.push_back({p.x + t * (q.x - p.x), kit.Baseline()});
                break;
            }
            kept.push_back(stroke[i]);
        }
        if (kept.size() >= 2)
            f.push_back(kept);
    }
    if (f.empty())
        return LongSharpS(kit, 's');
    JhfPoint peak = f[0][0];
    for (const auto& stroke : f)
        if (stroke[0].y < peak.y)
            peak = stroke[0];
    const Strokes& three = kit.Of('3');
    const Strokes all = Joined(f, RightSide(kit, three, InkBox(three).MidX(), peak.x, 1));
    return MakeGlyph(kit.Get('f')->left, InkBox(all).maxX + 2 * kit.Unit(), all);
}

// ß: the f's stem and the start of its arch, without its bar, and the
// right side of the B, narrowed and set on that stem: the arch runs on
// into the B's upper bowl, which comes back in just below the x-height,
// and the larger lower bowl closes toward the stem's foot. Where the B
// has more to it than a stem and two bowls (a black letter's), the right
// half of the 3 stands for its bowls; where the s is a long one already,
// the old ligature of the long s and the z.
JhfGlyph SharpS(const CKit& kit)
{
    const double u = kit.Unit();
    if (InkBox(kit.Of('s')).minY < kit.XTop() - 3 * u)
        return LongSharpS(kit, 'z');
    if (!kit.Has("B3"))
        return LongSharpS(kit, 's');
    if (kit.Cursive())
        return CursiveSharpS(kit);

    Strokes f;
    for (const auto& stroke : kit.Of('f'))
        if (!IsBarOfF(kit, stroke))
            f.push_back(stroke);
    if (f.empty())
        return LongSharpS(kit, 's');
    f = kit.Upright(f);
    const Strokes b = kit.Upright(kit.Of('B'));
    const double y = kit.CapTop() + 5 * u; // in the B's upper bowl, below the f's hook
    const double stemF = LeftStemAt(f, y, 3 * u), stemB = LeftStemAt(b, y, 3 * u);
    bool plainB = true;
    for (const double x : Crossings(b, y))
        plainB = plainB && (x <= stemB + 3 * u || x >= InkBox(b).MidX());

    // The arch's end, and the bowls from there on: at the top from where
    // the f's arch ends; lower down only the B's round parts, which come
    // in toward the stem and stop short of it.
    const double cut = stemF + 3 * u, band = kit.CapTop() + 3 * u;
    const double k = 0.75;
    const Strokes three = kit.Upright(kit.Of('3'));
    const Strokes side =
        plainB ? RightSide(kit, b, stemB + 3 * u / k, cut, k) : RightSide(kit, three, InkBox(three).MidX(), cut, 1);
    Strokes all = Clipped(f, 1, 0, cut);
    Append(all, Above(side, band));
    Append(all, Clipped(Below(side, band), -1, 0, -(cut + (plainB ? 2.5 * u : 0))));
    all = kit.Leaning(all);
    const double room = kit.Get('B')->right - InkBox(kit.Of('B')).maxX;
    return MakeGlyph(kit.Get('f')->left, InkBox(all).maxX + room, all);
}

// µ: the u with the descender of the p below its left stem.
JhfGlyph Micro(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& base = *kit.Get('u');
    const Strokes descender = Below(kit.Of('p'), kit.Baseline());
    // Where the p's stem would be if it were the u's left one.
    const double y = kit.Baseline() - 4 * u;
    const double shift = LeftStemAt(base.strokes, y, 3 * u) - LeftStemAt(kit.Of('p'), y, 3 * u);
    return MakeGlyph(base.left, base.right, Joined(base.strokes, Moved(descender, shift, 0)));
}

// The strokes of an f that lie flat at the baseline: the serifs of its foot.
bool IsFootOfF(const CKit& kit, const std::vector<JhfPoint>& stroke)
{
    const Box box = InkBox({stroke});
    return box.minY >= kit.Baseline() - 2.5 * kit.Unit() && box.maxY <= kit.Baseline() + 0.5 * kit.Unit();
}

// £: the f's stem and hook, without its bar and foot, running into the
// foot of the 2 (the end of its curve and its base), which curls the stem
// to the left into a base as wide as a figure; the f's bar, or a hyphen,
// across the stem lower down, at the height of the minus. None where the
// f and the 2 have not those parts.
JhfGlyph Pound(const CKit& kit)
{
    const double u = kit.Unit();
    Strokes stem, bar;
    for (const auto& stroke : kit.Of('f'))
        if (IsBarOfF(kit, stroke))
            bar.push_back(stroke);
        else if (!IsFootOfF(kit, stroke))
            stem.push_back(stroke);

    // Where the 2's curve comes within three units of its foot's left end.
    const Strokes& two = kit.Of('2');
    const double left = InkBox(Below(two, kit.Baseline() - u)).minX;
    double joinY = kit.Baseline() - 2 * u;
    for (double y = kit.Baseline() - 8 * u; y < joinY; y += u / 4)
    {
        const std::vector<double> at = Crossings(two, y);
        if (!at.empty() && at.front() - left <= 3 * u)
        {
            joinY = y;
            break;
        }
    }
    // What the cut leaves of the stem and the hook, without the bits of
    // strokes that only touch the cut.
    Strokes upper;
    for (const auto& piece : Above(stem, joinY))
        if (InkBox({piece}).minY < joinY - 2 * u)
            upper.push_back(piece);
    // The 2's foot; where its base is a stroke of its own, the curve ends
    // at the base's left end and curls into it there.
    Strokes curve, foot;
    for (const auto& stroke : Below(two, joinY))
        (InkBox({stroke}).minY > joinY + u ? foot : curve).push_back(stroke);
    if (!foot.empty())
    {
        JhfPoint end = foot[0][0];
        for (const auto& stroke : foot)
            for (const JhfPoint& p : stroke)
                if (p.x < end.x)
                    end = p;
        curve = Above(curve, end.y);
    }
    Append(foot, curve);
    if (upper.empty() || foot.empty())
        return {};
    const double shift = LeftStemAt(upper, joinY, 3 * u) - LeftStemAt(foot, joinY, 3 * u);
    Strokes all = Joined(upper, Moved(foot, shift, 0));

    if (bar.empty())
        bar = Stretched(kit.Of('-'), 8 * u);
    const Box barBox = InkBox(bar);
    // Lower than the f's, unless the f's is as low already.
    const double barY = kit.Axis() - u;
    const double dy = barBox.MidY() < barY - 2 * u ? barY - barBox.MidY() : 0;
    Append(all, Moved(bar, kit.Slant() * dy, dy));
    return WithRoom(kit, all);
}

// ¢: the c with a bar through it, leaning as the letters do.
JhfGlyph Cent(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& c = *kit.Get('c');
    const Box box = InkBox(c.strokes);
    const Strokes bar = kit.Leaning(Fitted(kit.Of('|'), 0, box.Height() + 5 * u));
    return MakeGlyph(c.left, c.right, Joined(c.strokes, CentredAt(bar, box.MidX(), box.MidY())));
}

// ¤: a ring with four short arms.
JhfGlyph Currency(const CKit& kit)
{
    const double u = kit.Unit();
    const Strokes ring = Fitted(kit.Mark(Accent::Ring), 9 * u, 9 * u);
    Strokes all = CentredAt(ring, 0, kit.Axis());
    for (const double degrees : {45.0, 135.0, 225.0, 315.0})
    {
        const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
        all.push_back({{4.5 * u * c, kit.Axis() + 4.5 * u * s}, {7.5 * u * c, kit.Axis() + 7.5 * u * s}});
    }
    return WithRoom(kit, all);
}

// ¥: the Y with two bars across its foot.
JhfGlyph Yen(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& y = *kit.Get('Y');
    const Box box = InkBox(y.strokes);
    const Strokes bars = Fitted(kit.Of('='), 0.7 * box.Width(), 0);
    const double barY = kit.CapTop() + 15 * u;
    const std::vector<double> at = Crossings(y.strokes, barY);
    const double x = at.empty() ? box.MidX() : (at.front() + at.back()) / 2;
    return MakeGlyph(y.left, y.right, Joined(y.strokes, CentredAt(bars, x, barY)));
}

// ¦: the bar with a gap in its middle.
JhfGlyph BrokenBar(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& bar = *kit.Get('|');
    const Box box = InkBox(bar.strokes);
    return MakeGlyph(bar.left, bar.right,
                     Joined(Above(bar.strokes, box.MidY() - 2 * u), Below(bar.strokes, box.MidY() + 2 * u)));
}

// §: two S, the lower bowl of the one the upper bowl of the other. The S
// is the dollar's, drawn as the font's signs and figures are, without the
// strokes that reach beyond the capitals.
JhfGlyph Section(const CKit& kit)
{
    const double u = kit.Unit();
    Strokes s;
    for (const auto& stroke : kit.Of('$'))
    {
        const Box box = InkBox({stroke});
        if (box.minY >= kit.CapTop() - u && box.maxY <= kit.Baseline() + u)
            s.push_back(stroke);
    }
    const Box box = InkBox(s);
    const double k = (21 * u + 3 * u) / (box.Height() * 1.5);
    const Strokes small = Scaled(s, 0.8 * k, k, box.MidX(), box.minY);
    const Strokes top = Moved(small, 0, kit.CapTop() - box.minY);
    const double step = box.Height() * k / 2;
    return WithRoom(kit, Joined(top, Moved(top, kit.Slant() * step, step)));
}

// ©, ®: a small letter in the O, or, where the O is more than a ring (a
// script's loops, a black letter's inner strokes, which the letter would
// run into), in a ring as high as the O.
JhfGlyph Circled(const CKit& kit, int code)
{
    const double u = kit.Unit();
    const JhfGlyph& o = *kit.Get('O');
    const Box box = InkBox(o.strokes);
    bool ring = true;
    for (const double x : Crossings(o.strokes, box.MidY()))
        ring = ring && (x <= box.minX + 3 * u || x >= box.maxX - 3 * u);
    const Strokes circle =
        ring ? o.strokes : CentredAt(Fitted(kit.Mark(Accent::Ring), 0, box.Height()), box.MidX(), box.MidY());
    // Half as high as the O, and clear of the inside of its sides, which
    // a bold O draws thick.
    double inLeft = box.minX, inRight = box.maxX;
    for (const double x : Crossings(circle, box.MidY()))
        if (x < box.MidX())
            inLeft = std::max(inLeft, x);
        else
            inRight = std::min(inRight, x);
    const Strokes letter = Fitted(kit.Of(code), inRight - inLeft - 3 * u, 0.5 * box.Height());
    const Strokes all = Joined(circle, CentredAt(letter, box.MidX(), box.MidY()));
    return ring ? MakeGlyph(o.left, o.right, all) : WithRoom(kit, all); // a ring as wide as it is high
}

// ¶: a round bowl at the top left of two stems, leaning as the letters do.
JhfGlyph Pilcrow(const CKit& kit)
{
    const double u = kit.Unit();
    const Strokes bowl = Fitted(kit.Mark(Accent::Ring), 0, 10 * u);
    const Strokes stem = Fitted(kit.Of('|'), 0, kit.Baseline() - kit.CapTop());
    const double right = 0;
    Strokes all = Moved(bowl, right - InkBox(bowl).maxX, kit.CapTop() - InkBox(bowl).minY);
    Append(all, CentredAt(stem, right, (kit.CapTop() + kit.Baseline()) / 2));
    Append(all, CentredAt(stem, right + 4 * u, (kit.CapTop() + kit.Baseline()) / 2));
    all.push_back({{right - InkBox(bowl).Width() / 2, kit.CapTop()}, {right + 4 * u, kit.CapTop()}});
    return WithRoom(kit, kit.Leaning(all));
}

// ¬: the hyphen with a short stroke down at its right end.
JhfGlyph Not(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& hyphen = *kit.Get('-');
    const Box box = InkBox(hyphen.strokes);
    Strokes all = hyphen.strokes;
    all.push_back({{box.maxX, box.minY}, {box.maxX, box.maxY + 5 * u}});
    return MakeGlyph(hyphen.left, hyphen.right, all);
}

// ±: a smaller plus over a bar.
JhfGlyph PlusMinus(const CKit& kit)
{
    const double u = kit.Unit();
    const Strokes plus = Scaled(kit.Of('+'), 0.75, 0.75, InkBox(kit.Of('+')).MidX(), kit.Axis());
    const Box box = InkBox(plus);
    const Strokes placed = Moved(plus, 0, -3 * u);
    const Strokes bar = Stretched(kit.Of('-'), box.Width());
    return WithRoom(kit, Joined(placed, CentredAt(bar, box.MidX(), kit.Axis() + box.Height() / 2)));
}

// ×: the plus turned by an eighth.
JhfGlyph Times(const CKit& kit)
{
    const JhfGlyph& plus = *kit.Get('+');
    const Box box = InkBox(plus.strokes);
    const Strokes turned = Turned(Scaled(plus.strokes, 0.75, 0.75, box.MidX(), box.MidY()), 45, box.MidX(), box.MidY());
    return MakeGlyph(plus.left, plus.right, turned);
}

// ÷: the hyphen with a dot above and below.
JhfGlyph Divide(const CKit& kit)
{
    const double u = kit.Unit();
    const JhfGlyph& hyphen = *kit.Get('-');
    const Box box = InkBox(hyphen.strokes);
    const Strokes bar = Scaled(hyphen.strokes, 0.8, 1, box.MidX(), 0);
    const Strokes dot = kit.Dot();
    Strokes all = bar;
    Append(all, CentredAt(dot, box.MidX(), box.MidY() - 5 * u));
    Append(all, CentredAt(dot, box.MidX(), box.MidY() + 5 * u));
    return MakeGlyph(hyphen.left, hyphen.right, all);
}

// ° (a ring at the capitals' top) and · (the dot at the middle of the x).
JhfGlyph Degree(const CKit& kit)
{
    const double u = kit.Unit();
    const Strokes ring = Fitted(kit.Mark(Accent::Ring), 7 * u, 7 * u);
    return WithRoom(kit, TopAt(ring, 0, kit.CapTop()));
}

JhfGlyph MiddleDot(const CKit& kit)
{
    const JhfGlyph& period = *kit.Get('.');
    const Box box = InkBox(period.strokes);
    return MakeGlyph(period.left, period.right,
                     Moved(period.strokes, 0, (kit.XTop() + kit.Baseline()) / 2 - box.MidY()));
}

struct AccentedLetter
{
    int code;
    char base;
    Accent accent;
};

const AccentedLetter kAccented[] = {
    {0xC0, 'A', Accent::Grave},      {0xC1, 'A', Accent::Acute},     {0xC2, 'A', Accent::Circumflex},
    {0xC3, 'A', Accent::Tilde},      {0xC4, 'A', Accent::Diaeresis}, {0xC5, 'A', Accent::Ring},
    {0xC7, 'C', Accent::Cedilla},    {0xC8, 'E', Accent::Grave},     {0xC9, 'E', Accent::Acute},
    {0xCA, 'E', Accent::Circumflex}, {0xCB, 'E', Accent::Diaeresis}, {0xCC, 'I', Accent::Grave},
    {0xCD, 'I', Accent::Acute},      {0xCE, 'I', Accent::Circumflex}, {0xCF, 'I', Accent::Diaeresis},
    {0xD1, 'N', Accent::Tilde},      {0xD2, 'O', Accent::Grave},     {0xD3, 'O', Accent::Acute},
    {0xD4, 'O', Accent::Circumflex}, {0xD5, 'O', Accent::Tilde},     {0xD6, 'O', Accent::Diaeresis},
    {0xD9, 'U', Accent::Grave},      {0xDA, 'U', Accent::Acute},     {0xDB, 'U', Accent::Circumflex},
    {0xDC, 'U', Accent::Diaeresis},  {0xDD, 'Y', Accent::Acute},     {0xE0, 'a', Accent::Grave},
    {0xE1, 'a', Accent::Acute},      {0xE2, 'a', Accent::Circumflex}, {0xE3, 'a', Accent::Tilde},
    {0xE4, 'a', Accent::Diaeresis},  {0xE5, 'a', Accent::Ring},      {0xE7, 'c', Accent::Cedilla},
    {0xE8, 'e', Accent::Grave},      {0xE9, 'e', Accent::Acute},     {0xEA, 'e', Accent::Circumflex},
    {0xEB, 'e', Accent::Diaeresis},  {0xEC, 'i', Accent::Grave},     {0xED, 'i', Accent::Acute},
    {0xEE, 'i', Accent::Circumflex}, {0xEF, 'i', Accent::Diaeresis}, {0xF1, 'n', Accent::Tilde},
    {0xF2, 'o', Accent::Grave},      {0xF3, 'o', Accent::Acute},     {0xF4, 'o', Accent::Circumflex},
    {0xF5, 'o', Accent::Tilde},      {0xF6, 'o', Accent::Diaeresis}, {0xF9, 'u', Accent::Grave},
    {0xFA, 'u', Accent::Acute},      {0xFB, 'u', Accent::Circumflex}, {0xFC, 'u', Accent::Diaeresis},
    {0xFD, 'y', Accent::Acute},      {0xFF, 'y', Accent::Diaeresis},
};

// Every composed glyph of a Latin font whose parts it has.
void ComposeLatin(const CKit& kit, std::map<int, JhfGlyph>& glyphs)
{
    for (const AccentedLetter& letter : kAccented)
        if (kit.Has(std::string(1, letter.base).c_str()))
        {
            const JhfGlyph& base = *kit.Get(letter.base);
            const bool dotless = letter.base == 'i';
            glyphs[letter.code] = Accented(kit, base, dotless ? kit.DotlessI() : base.strokes, letter.accent,
                                           letter.base >= 'A' && letter.base <= 'Z');
        }

    const auto add = [&](int code, const char* parts, auto make) {
        if (kit.Has(parts))
            if (const JhfGlyph glyph = make(); !glyph.strokes.empty())
                glyphs[code] = glyph;
    };
    if (const JhfGlyph* space = kit.Get(' '))
        glyphs[0xA0] = *space;
    add(0xA1, "!", [&] { return Inverted(kit, *kit.Get('!')); });
    add(0xA2, "c", [&] { return Cent(kit); });
    add(0xA3, "f2", [&] { return Pound(kit); });
    add(0xA4, "+", [&] { return Currency(kit); });
    add(0xA5, "Y=", [&] { return Yen(kit); });
    add(0xA6, "", [&] { return BrokenBar(kit); });
    add(0xA7, "$", [&] { return Section(kit); });
    add(0xA8, "", [&] { return SpacingAccent(kit, Accent::Diaeresis); });
    add(0xA9, "OC", [&] { return Circled(kit, 'C'); });
    add(0xAA, "a", [&] { return Ordinal(kit, 'a'); });
    add(0xAB, "<", [&] { return Guillemet(kit, '<'); });
    add(0xAC, "", [&] { return Not(kit); });
    add(0xAD, "", [&] { return *kit.Get('-'); });
    add(0xAE, "OR", [&] { return Circled(kit, 'R'); });
    add(0xAF, "", [&] {
        const Strokes bar = Stretched(kit.Of('-'), 8 * kit.Unit());
        return WithRoom(kit, BottomAt(bar, 0, kit.XTop() - 2 * kit.Unit()));
    });
    add(0xB0, "", [&] { return Degree(kit); });
    add(0xB1, "+", [&] { return PlusMinus(kit); });
    add(0xB2, "2", [&] { return Superscript(kit, '2'); });
    add(0xB3, "3", [&] { return Superscript(kit, '3'); });
    add(0xB4, "", [&] { return SpacingAccent(kit, Accent::Acute); });
    add(0xB5, "up", [&] { return Micro(kit); });
    add(0xB6, "P", [&] { return Pilcrow(kit); });
    add(0xB7, "", [&] { return MiddleDot(kit); });
    add(0xB8, "", [&] { return SpacingAccent(kit, Accent::Cedilla); });
    add(0xB9, "1", [&] { return Superscript(kit, '1'); });
    add(0xBA, "o", [&] { return Ordinal(kit, 'o'); });
    add(0xBB, ">", [&] { return Guillemet(kit, '>'); });
    add(0xBC, "14", [&] { return Fraction(kit, '1', '4'); });
    add(0xBD, "12", [&] { return Fraction(kit, '1', '2'); });
    add(0xBE, "34", [&] { return Fraction(kit, '3', '4'); });
    add(0xBF, "?", [&] { return Inverted(kit, *kit.Get('?')); });
    add(0xC6, "AE", [&] { return Ligature(kit, 'A', 'E', true); });
    add(0xD0, "D", [&] { return Barred(kit, 'D'); });
    add(0xD7, "+", [&] { return Times(kit); });
    add(0xD8, "O", [&] { return Slashed(kit, 'O'); });
    add(0xDE, "P", [&] { return Thorn(kit, true); });
    add(0xDF, "fsz", [&] { return SharpS(kit); });
    add(0xE6, "ae", [&] { return Ligature(kit, 'a', 'e', false); });
    add(0xF0, ")", [&] { return Eth(kit); });
    add(0xF7, "", [&] { return Divide(kit); });
    add(0xF8, "o", [&] { return Slashed(kit, 'o'); });
    add(0xFE, "pb", [&] { return Thorn(kit, false); });
}

// The Cyrillic letters the font lacks: Й (И and the breve of its й), э
// (its Э brought down to the x-height), Ё and ё (Е and е with the
// diaeresis).
void ComposeCyrillic(const CKit& kit, std::map<int, JhfGlyph>& glyphs)
{
    const auto code = [](char32_t letter) { return CodeForCharacter(FontScript::Cyrillic, letter); };
    const auto accented = [&](char32_t letter, char base, Accent accent, bool capital) {
        if (kit.Has(std::string(1, base).c_str()))
            glyphs[code(letter)] = Accented(kit, *kit.Get(base), kit.Of(base), accent, capital);
    };
    accented(U'Й', 'I', Accent::Breve, true);
    accented(U'Ё', '[', Accent::Diaeresis, true);
    accented(U'ё', '{', Accent::Diaeresis, false);
    if (kit.Has("C"))
    {
        const JhfGlyph& e = *kit.Get('C');
        const double ky = (kit.Baseline() - kit.XTop()) / (kit.Baseline() - kit.CapTop());
        const double kx = 0.5 + ky / 2;
        const Box box = InkBox(e.strokes);
        const Strokes small = Scaled(e.strokes, kx, ky, box.MidX(), kit.Baseline());
        glyphs[code(U'э')] =
            MakeGlyph(box.MidX() + (e.left - box.MidX()) * kx, box.MidX() + (e.right - box.MidX()) * kx, small);
    }
}

} // namespace

std::map<int, JhfGlyph> ComposeGlyphs(const std::vector<JhfGlyph>& records, FontScript script)
{
    std::map<int, JhfGlyph> glyphs;
    CKit kit(records);
    if ((script != FontScript::Latin && script != FontScript::Cyrillic) || !kit.Measure())
        return glyphs;
    if (script == FontScript::Latin)
        ComposeLatin(kit, glyphs);
    else
        ComposeCyrillic(kit, glyphs);
    // Only what the font has no record for.
    for (auto it = glyphs.begin(); it != glyphs.end();)
        it = kit.Get(it->first) ? glyphs.erase(it) : std::next(it);
    return glyphs;
}
