/*
 * Writes strokes as pen plotter instructions, HP-GL in one class and G-code in the other, straight
 * to the output. Check measures the page against the format's range; BeginPage then sets the scale
 * and origin that the strokes after it are placed by, and End lifts the pen for the last time.
 * Both flip y to grow upward and round points to the format's own step, so a stroke may shrink to
 * a single point, which is drawn as a dot if the look has round ends and left out otherwise.
 */
#include "PlotterWriters.h"

#include "DocumentWriter.h"
#include "DrawingOutput.h"
#include "NumberText.h"
#include "OutputStream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kPlotterUnitsPerMillimetre = 40;

// A length in a message: to a micrometre, or in three figures when that
// would take more than a dozen digits.
std::string SizeText(double millimetres)
{
    // Infinity and NaN fail this comparison and take the short form, as does 2.5e13, written
    // 2.5e+13.
    if (std::abs(millimetres) < 1e12)
        return FormatNumber(millimetres, 3);
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", millimetres);
    return text;
}

// Whether the format's coordinates, most millimetres from the origin
// either way, hold the page's area: its size when the origin is its
// corner, how far it reaches from the origin otherwise.
Status CheckReach(const PageFrame& page, double most, const std::string& beyond)
{
    const double mm = MillimetresPer(page.look->unit);
    const DrawingArea& area = page.area;
    if (!page.textOrigin)
    {
        // With the origin at the lower left corner coordinates run from 0 to the size. A NaN size
        // does not pass and is reported.
        if (area.width * mm <= most && area.height * mm <= most)
            return Done();
        return Failed("the drawing is " + SizeText(area.width * mm) + " x " + SizeText(area.height * mm) +
                      " mm, larger than " + beyond);
    }
    const DrawPoint o = page.origin;
    // The farthest side decides: an area from x 0 to 100 with its origin at 30 reaches 70 to the
    // right.
    const double reach = std::max({std::abs(area.left - o.x), std::abs(area.Right() - o.x), std::abs(area.top - o.y),
                                   std::abs(area.Bottom() - o.y)}) * mm;
    if (reach <= most)
        return Done();
    return Failed("the drawing reaches " + SizeText(reach) + " mm from the origin, further than " + beyond);
}

// Where the y-up origin is in the drawing's coordinates.
DrawPoint PlotterOrigin(const PageFrame& page)
{
    return page.textOrigin ? page.origin : DrawPoint{page.area.left, page.area.Bottom()};
}

class CHpglWriter final : public CDocumentWriter
{
public:
    explicit CHpglWriter(COutputStream& out) : m_out(out) {}

    Status Check(const PageFrame& page) const override
    {
        // The limit in units over 40 to the millimetre is about 26843545 mm, which also keeps the
        // rounding in X and Y far within a long long.
        return CheckReach(page, kPlotterUnitsMost / kPlotterUnitsPerMillimetre, "HP-GL's plotter units reach (26843 m)");
    }

    void BeginPage(const PageFrame& page) override
    {
        m_out.Write("IN;SP1;\n");
        m_roundCaps = page.look->roundCaps;
        // Plotter units to one unit of the drawing; in millimetres it is 40, and a point 2.5 mm
        // from the origin is at 100.
        m_k = kPlotterUnitsPerMillimetre * MillimetresPer(page.look->unit);
        m_origin = PlotterOrigin(page);
    }

    void BeginPath(size_t) override {}

    void AddStroke(const DrawPoint* points, size_t count) override
    {
        // The first point is read at once, so a stroke needs at least one.
        const long long startX = X(points[0]), startY = Y(points[0]);
        long long x = startX, y = startY;
        bool drawn = false;
        for (size_t i = 1; i < count; ++i)
        {
            const long long nx = X(points[i]), ny = Y(points[i]);
            // Compared with the last point written, not the last one seen, so small steps add up:
            // points at 0, 0.01 and 0.02 mm round to 0, 0 and 1, and the third is still drawn.
            if (nx == x && ny == y)
                continue;
            // The move waits until a second distinct point is found, as a stroke without one is a
            // dot or nothing.
            if (!drawn)
                Instruction("PU", startX, startY);
            // The first ";PD" ends the PU instruction and later points join the list with a comma,
            // giving "PU0,0;PD40,0,40,80;".
            Instruction(drawn ? "," : ";PD", x = nx, y = ny);
            drawn = true;
        }
        if (drawn)
            m_out.Write(";\n");
        else if (m_roundCaps)
        {
            Instruction("PU", startX, startY);
            m_out.Write(";PD;\n");
        }
    }

    void EndPage() override {}

    Status End() override
    {
        m_out.Write("PU;SP0;\n");
        return Done();
    }

private:
    long long X(DrawPoint p) const { return std::llround((p.x - m_origin.x) * m_k); }
    long long Y(DrawPoint p) const { return std::llround((m_origin.y - p.y) * m_k); }
    void Instruction(const char* head, long long x, long long y)
    {
        // The extra 8 hold the head, three characters at the longest, and the comma.
        char* at = m_out.Room(2 * kWholeLength + 8);
        while (*head)
            *at++ = *head++;
        at = WriteWhole(at, x);
        *at++ = ',';
        m_out.Advance(WriteWhole(at, y));
    }

    COutputStream& m_out;
    double m_k = 1;
    DrawPoint m_origin{0, 0};
    bool m_roundCaps = true;
};

class CGcodeWriter final : public CDocumentWriter
{
public:
    CGcodeWriter(COutputStream& out, const GcodeSettings& settings) : m_out(out)
    {
        // A plunge feed of zero or less stands for the drawing feed.
        const double plunge = settings.plungeFeed > 0 ? settings.plungeFeed : settings.feed;
        m_penUp = PenCommandLine(settings.penUp, plunge) + "\n";
        m_penDown = PenCommandLine(settings.penDown, plunge) + "\n";
        // Ends the first G1 line of a stroke; this and the pen lines are made once, being the same
        // for each stroke.
        m_feed = " F" + FormatNumber(settings.feed, 3) + "\n";
    }

    Status Check(const PageFrame& page) const override
    {
        return CheckReach(page, kGcodeMostMillimetres, "G-code's coordinates reach (99999.999 mm)");
    }

    void BeginPage(const PageFrame& page) override
    {
        m_out.Write("G21 G90\n");
        m_roundCaps = page.look->roundCaps;
        m_k = MillimetresPer(page.look->unit);
        m_origin = PlotterOrigin(page);
    }

    void BeginPath(size_t) override {}

    void AddStroke(const DrawPoint* points, size_t count) override
    {
        bool first = true;
        const bool drawn = WalkDistinct(
            points, count, [this](DrawPoint p) { return Rounded(p); },
            [this](DrawPoint start, const RoundedPoint& rounded) { PenDownAt(start, rounded); },
            [&](DrawPoint next, const RoundedPoint& rounded) {
                m_out.Write("G1 ");
                Point(next, rounded);
                // A feed stays in force until another is named, and lowering the pen may have set
                // the plunge feed, so each stroke names the drawing feed again on its first line.
                if (first)
                    m_out.Write(m_feed);
                else
                    m_out.Put('\n');
                first = false;
            });
        if (!drawn && m_roundCaps)
            PenDownAt(points[0], Rounded(points[0]));
    }

    void EndPage() override {}

    Status End() override
    {
        // Lifted before the move home, which would otherwise draw a line across the sheet.
        m_out.Write(m_penUp);
        m_out.Write("G0 X0 Y0\nM2\n");
        return Done();
    }

private:
    // The pen lifted, brought to the stroke's start and lowered.
    void PenDownAt(DrawPoint start, const RoundedPoint& rounded)
    {
        // Lifting comes first because the stroke before leaves the pen down.
        m_out.Write(m_penUp);
        m_out.Write("G0 ");
        Point(start, rounded);
        m_out.Put('\n');
        m_out.Write(m_penDown);
    }

    DrawPoint Placed(DrawPoint p) const { return {(p.x - m_origin.x) * m_k, (m_origin.y - p.y) * m_k}; }
    RoundedPoint Rounded(DrawPoint p) const
    {
        const DrawPoint placed = Placed(p);
        return {RoundNumber(placed.x, 3), RoundNumber(placed.y, 3)};
    }
    void Point(DrawPoint p, const RoundedPoint& rounded)
    {
        const DrawPoint placed = Placed(p);
        // The extra 4 cover the X, the blank and the Y.
        char* at = m_out.Room(2 * kNumberLength + 4);
        *at++ = 'X';
        at = WriteRounded(at, rounded.x, placed.x, 3);
        *at++ = ' ';
        *at++ = 'Y';
        m_out.Advance(WriteRounded(at, rounded.y, placed.y, 3));
    }

    COutputStream& m_out;
    std::string m_penUp, m_penDown, m_feed;
    double m_k = 1;
    DrawPoint m_origin{0, 0};
    bool m_roundCaps = true;
};

} // namespace

// Reads the command as letters with numbers and adds the feed only to a G1 without an F. "G1 Z0 ;
// down" is split at the semicolon, loses the blank after Z0 and gets its F word ahead of the
// comment.
std::string PenCommandLine(const std::string& command, double plungeFeed)
{
    // npos is the largest size_t, so the minimum is right with one comment sign or none; substr
    // then takes the whole command.
    const size_t comment = std::min(command.find('('), command.find(';'));
    const std::string code = command.substr(0, comment);
    bool feedMove = false, named = false;
    for (size_t i = 0; i < code.size(); ++i)
    {
        const char letter = char(std::toupper(static_cast<unsigned char>(code[i])));
        if (!std::isalpha(static_cast<unsigned char>(code[i])))
            continue;
        char* end = nullptr;
        const double value = std::strtod(code.c_str() + i + 1, &end);
        // A letter without a number after it is no word and is passed over.
        if (end == code.c_str() + i + 1)
            continue;
        // Comparing the value accepts "G01" as well as "G1", but not "G10".
        feedMove = feedMove || (letter == 'G' && value == 1);
        named = named || letter == 'F';
    }
    if (!feedMove || named)
        return command;
    std::string line = code;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    line += " F" + FormatNumber(plungeFeed, 3);
    if (comment != std::string::npos)
        line += " " + command.substr(comment);
    return line;
}

std::unique_ptr<CDocumentWriter> MakeHpglWriter(COutputStream& out)
{
    return std::make_unique<CHpglWriter>(out);
}

std::unique_ptr<CDocumentWriter> MakeGcodeWriter(COutputStream& out, const OutputOptions& options)
{
    return std::make_unique<CGcodeWriter>(out, options.gcode);
}
