/*
 * Writes drawings as a document to a file or into memory, or works out their figures alone, all
 * through one routine given a different writer. Each page's drawing is drawn twice: first into a
 * survey that measures it and lets the writer check the page, then, once all pages have passed,
 * into the writer. When strokes are to be ordered, the second drawing goes into a holder, which
 * hands them on at the end of a path or of the whole drawing. Drawings held whole can instead be
 * ordered in place, with their figures, before they are written.
 */
#include "DrawingOutput.h"

#include "DocumentWriter.h"
#include "DrawingSurvey.h"
#include "NumberText.h"
#include "OutputFiles.h"
#include "OutputStream.h"
#include "PathOrder.h"
#include "PdfWriter.h"
#include "Progress.h"
#include "StrokeStore.h"
#include "SvgWriter.h"
#include "font/Quoted.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

// Passes the strokes on, counting them on progress.
class CCounted final : public CStrokeSink
{
public:
    CCounted(CStrokeSink& to, CProgress* progress) : m_to(to), m_progress(progress) {}
    void BeginPath(size_t path) override { m_to.BeginPath(path); }
    void AddStroke(const DrawPoint* points, size_t count) override
    {
        m_to.AddStroke(points, count);
        // Reports come once in 1024 strokes, so a drawing of 3000 strokes reports at 1024 and
        // 2048.
        if (++m_strokes % 1024 == 0)
            ProgressDone(m_progress, m_strokes);
    }

private:
    CStrokeSink& m_to;
    CProgress* m_progress;
    uint64_t m_strokes = 0;
};

// The drawing's strokes that draw something into sink, counted on
// progress when there is one.
Status DrawCounted(const CDrawing& drawing, CStrokeSink& sink, CProgress* progress)
{
    if (!progress)
    {
        CDrawnStrokes drawn(sink, drawing.Look().roundCaps);
        return drawing.Draw(drawn, nullptr);
    }
    CCounted counted(sink, progress);
    // The filter stands in front of the counter, so strokes it leaves out are not counted. The
    // drawing gets no progress of its own, as its units of work would mix with this count of
    // strokes.
    CDrawnStrokes drawn(counted, drawing.Look().roundCaps);
    return drawing.Draw(drawn, nullptr);
}

// Holds the strokes, and passes them on in plotting order from home: all
// as one path when merged (a plotter's), else each path on its own, once
// it ends. Only the points are held, in room the survey has measured.
class COrdered final : public CStrokeSink
{
public:
    COrdered(CStrokeSink& to, const DrawingSurvey& survey, bool merged, DrawPoint home, CProgress* progress)
        : m_to(to), m_survey(survey), m_merged(merged), m_home(home), m_at(home), m_progress(progress)
    {
        // Merged strokes share one store, so it is sized once for the whole drawing; otherwise
        // each path reserves its own room when it begins.
        if (m_merged)
            m_store.Reserve(survey.strokes, survey.points);
    }

    void BeginPath(size_t path) override
    {
        if (m_merged)
            return;
        // A path's end is known only when the next one begins, so the path before is passed on
        // here and the last one by Finish. On the first call nothing is open and this does
        // nothing.
        Flush();
        m_path = path;
        m_open = true;
        if (path < m_survey.pathStrokes.size())
            m_store.Reserve(m_survey.pathStrokes[path], m_survey.pathPoints[path]);
    }

    void AddStroke(const DrawPoint* points, size_t count) override { m_store.Add(points, count); }

    // Passes on what is held; the pen-up travel of everything passed on.
    double Finish()
    {
        if (m_merged)
        {
            // When merged, BeginPath opened nothing, so the single path 0 is opened here just
            // before it is passed on.
            m_path = 0;
            m_open = true;
        }
        Flush();
        return m_travel;
    }

private:
    // Orders the held strokes, measures that order against the one they came in, passes on the
    // shorter, and empties the store for the next path. The order is worked out from home for each
    // path, but the travel runs on from where the last path left the pen.
    void Flush()
    {
        if (!m_open)
            return;
        m_open = false;
        const size_t n = m_store.Size();
        std::vector<PlotStep> steps;
        {
            // Room for the two places the order adds to them.
            std::vector<DrawPoint> ends;
            ends.reserve(2 * n + 2);
            ends.resize(2 * n);
            for (size_t i = 0; i < n; ++i)
            {
                // Stroke i has its first point at 2i and its last at 2i + 1, so three strokes fill
                // places 0 to 5, in room for 8.
                ends[2 * i] = m_store.First(i);
                ends[2 * i + 1] = m_store.Last(i);
            }
            ProgressStep(m_progress, "ordering the strokes", 0);
            steps = PlotOrder(std::move(ends), m_home);
        }
        // Each closed stroke entered where the moves to it and from it are
        // shortest, and the order given kept when the plotting order is no
        // shorter: as OrderForPlotter orders strokes held whole.
        const DrawPoint start =
            std::isfinite(m_home.x) && std::isfinite(m_home.y) ? m_home : DrawPoint{0, 0};
        // The point at which each step's closed stroke is entered, counted in the step's own
        // direction. 0 means it is drawn from its usual first point.
        std::vector<uint32_t> entries(n, 0);
        double ordered = 0, given = 0;
        DrawPoint at = start;
        for (size_t k = 0; k < n; ++k)
        {
            const DrawPoint first = StepFirst(steps[k]), last = StepLast(steps[k]);
            // The next stroke's first point before any new entry is chosen for it, as entries are
            // settled one by one from the front. The last step has no next stroke, and null is
            // passed for it below.
            const DrawPoint after = k + 1 < n ? StepFirst(steps[k + 1]) : DrawPoint{0, 0};
            if (Closed(steps[k].stroke))
            {
                const DrawPoint* points = Oriented(steps[k], m_oriented);
                entries[k] = uint32_t(ClosedStrokeEntry(points, m_store.Count(steps[k].stroke), at,
                                                        k + 1 < n ? &after : nullptr));
            }
            const DrawPoint entered = entries[k] ? Oriented(steps[k], m_oriented)[entries[k]] : first;
            ordered += Distance(at, entered);
            // A closed stroke ends where it was entered, so the pen is then at the entry and not
            // at the stroke's old last point.
            at = entries[k] ? entered : last;
        }
        at = m_home;
        for (size_t i = 0; i < n; ++i)
        {
            given += Distance(at, m_store.First(i));
            at = m_store.Last(i);
        }
        // A single stroke, or an order that is merely as short, leaves the strokes as given,
        // unreversed and entered at their first points. For instance, an order of travel 80 is
        // taken over a given 100, but not over a given 80.
        const bool plotted = n >= 2 && ordered < given;

        ProgressStep(m_progress, "writing", n);
        m_to.BeginPath(m_path);
        for (size_t k = 0; k < n; ++k)
        {
            const PlotStep step = plotted ? steps[k] : PlotStep{k, false};
            const size_t count = m_store.Count(step.stroke);
            const DrawPoint* points = Oriented(step, m_oriented);
            if (plotted && entries[k])
            {
                // The points may already lie in m_oriented, so the stroke turned to its new entry
                // goes into a second buffer rather than over its own source.
                m_entered.resize(count);
                EnteredAt(points, count, entries[k], m_entered.data());
                points = m_entered.data();
            }
            // Reading points[0] and points[count - 1] relies on each stroke having at least one
            // point, which the filter in DrawCounted sees to.
            m_travel += Distance(m_at, points[0]);
            m_at = points[count - 1];
            m_to.AddStroke(points, count);
            if ((k + 1) % 1024 == 0)
                ProgressDone(m_progress, k + 1);
        }
        // A fresh store drops this path's points, so that the next path starts from stroke 0.
        m_store = CStrokeStore();
    }

    // A step's stroke in its direction: held, or reversed into buffer.
    const DrawPoint* Oriented(const PlotStep& step, Stroke& buffer) const
    {
        const DrawPoint* points = m_store.Points(step.stroke);
        if (!step.reversed)
            return points;
        buffer.assign(points, points + m_store.Count(step.stroke));
        std::reverse(buffer.begin(), buffer.end());
        return buffer.data();
    }
    DrawPoint StepFirst(const PlotStep& step) const
    {
        return step.reversed ? m_store.Last(step.stroke) : m_store.First(step.stroke);
    }
    DrawPoint StepLast(const PlotStep& step) const
    {
        return step.reversed ? m_store.First(step.stroke) : m_store.Last(step.stroke);
    }
    // Four points is the least for a closed shape with an inside: a triangle, with its first point
    // repeated at the end.
    bool Closed(size_t stroke) const { return m_store.Count(stroke) >= 4 && m_store.First(stroke) == m_store.Last(stroke); }

    CStrokeSink& m_to;
    const DrawingSurvey& m_survey;
    bool m_merged;
    DrawPoint m_home;
    DrawPoint m_at;
    CProgress* m_progress;
    CStrokeStore m_store;
    Stroke m_oriented, m_entered; // a stroke reversed, or entered elsewhere
    size_t m_path = 0;
    bool m_open = false;
    double m_travel = 0;
};

// The plotting order numbers the ends of the strokes in 32 bits.
constexpr size_t kMostOrderedStrokes = std::numeric_limits<uint32_t>::max() / 2;

} // namespace

std::unique_ptr<CDocumentWriter> MakeDocumentWriter(const OutputOptions& options, COutputStream& out, size_t pages)
{
    switch (options.format)
    {
    case Format::Svg:
        return MakeSvgWriter(out);
    case Format::Pdf:
        return MakePdfWriter(out, pages, options);
    case Format::Png:
        return MakePngWriter(out, options);
    case Format::Hpgl:
        return MakeHpglWriter(out);
    case Format::Gcode:
        return MakeGcodeWriter(out, options);
    }
    return nullptr;
}

Status CheckOutputOptions(const OutputOptions& options)
{
    const GcodeSettings& gcode = options.gcode;
    // A plunge feed of 0 or less stands for the ordinary feed, which is then simply checked twice.
    // The test is written as a negated range so that a value that is no number fails it too.
    for (const double feed : {gcode.feed, gcode.plungeFeed > 0 ? gcode.plungeFeed : gcode.feed})
        if (!(feed >= kLeastFeed && feed <= kMostFeed))
            return UsageFailure("a feed must be from 0.001 to 100000 millimetres a minute, not " + FormatNumber(feed, 3));
    for (const std::string* command : {&gcode.penUp, &gcode.penDown})
        if (command->empty() || command->find_first_of("\r\n") != std::string::npos)
            return UsageFailure("a pen command must be one line of G-code");
    if (!(options.dpi >= kLeastDpi && options.dpi <= kMostDpi))
        return UsageFailure("the pixels to the inch must be from 1 to 100000");
    const PaperOptions& paper = options.paper;
    if (paper.paper)
    {
        if (!(paper.width > 0 && paper.height > 0 && paper.width <= kPdfMaxPagePoints &&
              paper.height <= kPdfMaxPagePoints))
            return UsageFailure("a page must be larger than nothing and at most 14400 x 14400 points (200 x 200 inches)");
        // Both margins together must be less than the shorter side: on a page 200 by 300, a margin
        // of 99 passes and one of 100 is refused.
        if (!(paper.margin >= 0 && 2 * paper.margin < std::min(paper.width, paper.height)))
            return UsageFailure("the margins leave no room on the page");
        if (options.origin == Origin::Text)
            return UsageFailure("a page of paper has its origin at its corner: the text origin does not go with it");
    }
    if (options.origin == Origin::Text && options.format == Format::Png)
        return UsageFailure("a PNG has no origin to choose");
    return Done();
}

std::string LengthText(double value, Unit unit)
{
    const char* name = unit == Unit::Px ? "px" : UnitSuffix(unit);
    return FormatNumber(value, CoordinateDecimals(unit)) + " " + name;
}

namespace {

// The strokes that draw something, in plotting order from home.
std::vector<Stroke> Ordered(const std::vector<Stroke>& strokes, bool roundCaps, DrawPoint home)
{
    return OrderStrokesKept(strokes, home, [roundCaps](const Stroke& stroke) {
        return DrawsSomething(stroke.data(), stroke.size(), roundCaps);
    });
}

} // namespace

// Changes the drawing itself when its strokes are to be ordered, and leaves it untouched
// otherwise. The figures of the order given are therefore taken first, from a copy of the strokes
// that draw something.
DrawingFigures PrepareDrawing(Drawing& drawing, const OutputOptions& options)
{
    DrawingFigures figures;
    const bool plotter = IsPlotterFormat(options.format);
    figures.ordered = plotter || options.optimize;
    const DrawPoint home{drawing.area.left, drawing.area.Bottom()};
    std::vector<Stroke> before;
    for (const Stroke& stroke : AllStrokes(drawing))
        if (DrawsSomething(stroke.data(), stroke.size(), drawing.roundCaps))
            before.push_back(stroke);
    figures.strokes = before.size();
    if (options.figures)
    {
        figures.penDown = PenDownLength(before);
        figures.travel = PenUpTravel(before, home);
    }
    if (!figures.ordered)
        return figures;
    // A plotter's strokes are ordered as one set, so later paths are moved into the first, whose
    // pen width is the one that remains.
    if (plotter && drawing.paths.size() > 1)
    {
        std::vector<Stroke>& all = drawing.paths.front().strokes;
        for (size_t i = 1; i < drawing.paths.size(); ++i)
            std::move(drawing.paths[i].strokes.begin(), drawing.paths[i].strokes.end(), std::back_inserter(all));
        drawing.paths.resize(1);
    }
    for (DrawingPath& path : drawing.paths)
        path.strokes = Ordered(path.strokes, drawing.roundCaps, home);
    if (options.figures)
        figures.orderedTravel = PenUpTravel(AllStrokes(drawing), home);
    return figures;
}

std::string FiguresLine(const std::string& name, const DrawingFigures& figures, Unit unit)
{
    std::string line = name + ": " + std::to_string(figures.strokes) + " strokes, pen-down length " +
                       LengthText(figures.penDown, unit) + ", pen-up travel " + LengthText(figures.travel, unit);
    if (!figures.ordered)
        return line + " in drawing order";
    // Travel falling from 120 to 30 gives 100 * (1 - 30 / 120) = 75.0. With no travel to begin
    // with, the division is avoided and 0 is shown.
    const double less = figures.travel > 0 ? 100 * (1 - figures.orderedTravel / figures.travel) : 0;
    return line + " before ordering, " + LengthText(figures.orderedTravel, unit) + " after (" + FormatNumber(less, 1) +
           "% less)";
}

namespace {

// A writer that writes nothing, for the figures alone.
class CNoWriter final : public CDocumentWriter
{
public:
    Status Check(const PageFrame&) const override { return Done(); }
    void BeginPage(const PageFrame&) override {}
    void BeginPath(size_t) override {}
    void AddStroke(const DrawPoint*, size_t) override {}
    void EndPage() override {}
    Status End() override { return Done(); }
};

// Surveys and checks all the pages, then writes them in the same order, so surveys, frames and
// pages share an index. An error in the first loop returns before the writer has begun a page; one
// while drawing returns without ending the page or the document.
Result<std::vector<DrawingFigures>> Write(const std::vector<const CDrawing*>& drawings, const OutputOptions& options,
                                          CDocumentWriter& writer, const std::string& name)
{
    if (Status checked = CheckOutputOptions(options); !checked)
        return checked.Error();
    // Only PDF takes all the drawings; other formats take the first. The minimum keeps the range
    // valid when the list is empty, which is reported after the loop.
    const std::vector<const CDrawing*> pages(drawings.begin(),
                                             drawings.begin() + (options.format == Format::Pdf ? drawings.size()
                                                                                                : std::min<size_t>(1, drawings.size())));
    const bool plotter = IsPlotterFormat(options.format);
    const bool ordered = plotter || options.optimize;
    CProgress* const progress = options.progress;

    // Every page surveyed and checked before anything is written.
    std::vector<DrawingSurvey> surveys;
    std::vector<PageFrame> frames;
    for (const CDrawing* drawing : pages)
    {
        ProgressStep(progress, "measuring the drawing", drawing->Work());
        Result<DrawingSurvey> survey = SurveyDrawing(*drawing, options.figures, progress);
        if (!survey)
            return survey.Error();
        if (!survey->any)
            return Failed("nothing to draw");
        if (ordered && survey->strokes > kMostOrderedStrokes)
            return Failed("cannot write " + name + ": the drawing has " + std::to_string(survey->strokes) +
                          " strokes, more than the plotting order takes (" + std::to_string(kMostOrderedStrokes) +
                          ")");
        PageFrame frame;
        // The frame points at the drawing's own look instead of copying it, so the drawings must
        // outlive the writing.
        frame.look = &drawing->Look();
        frame.area = drawing->OwnArea() ? *drawing->OwnArea() : survey->Area(drawing->Look().margin);
        frame.textOrigin = options.origin == Origin::Text;
        frame.origin = drawing->Origin();
        if (Status fits = writer.Check(frame); !fits)
            return Failed("cannot write " + name + ": " + fits.Message());
        surveys.push_back(std::move(survey).Value());
        frames.push_back(frame);
    }
    if (pages.empty())
        return Failed("nothing to draw");

    std::vector<DrawingFigures> figures;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const CDrawing& drawing = *pages[i];
        const DrawingSurvey& survey = surveys[i];
        const PageFrame& frame = frames[i];
        // y grows downward, so the bottom left corner has the larger y: an area with top 10 and
        // height 40 puts home at y 50.
        const DrawPoint home = frame.textOrigin ? frame.origin : DrawPoint{frame.area.left, frame.area.Bottom()};
        DrawingFigures page;
        page.strokes = survey.strokes;
        page.penDown = survey.penDown;
        page.travel = options.figures ? survey.Travel(home) : 0;
        page.ordered = ordered;
        writer.BeginPage(frame);
        Status drew;
        if (ordered)
        {
            ProgressStep(progress, "taking the strokes", survey.strokes);
            COrdered order(writer, survey, plotter, home, progress);
            drew = DrawCounted(drawing, order, progress);
            // Called even when the drawing failed, as its error is looked at only afterwards.
            // Without this call the last path, or all of a merged drawing, would stay in the
            // store.
            const double travel = order.Finish();
            page.orderedTravel = options.figures ? travel : 0;
        }
        else
        {
            ProgressStep(progress, "writing", survey.strokes);
            drew = DrawCounted(drawing, writer, progress);
        }
        if (!drew)
            return drew.Error();
        writer.EndPage();
        figures.push_back(page);
    }
    if (Status ended = writer.End(); !ended)
        return Failed("cannot write " + name + ": " + ended.Message());
    return figures;
}

} // namespace

Result<std::vector<DrawingFigures>> WriteDocument(const std::vector<const CDrawing*>& drawings,
                                                  const OutputOptions& options, COutputStream& out)
{
    // The writer is told the number of pages in advance, by the same rule Write uses to choose
    // them.
    const size_t pages = options.format == Format::Pdf ? drawings.size() : 1;
    std::unique_ptr<CDocumentWriter> writer = MakeDocumentWriter(options, out, pages);
    return Write(drawings, options, *writer, out.Name());
}

Result<std::vector<DrawingFigures>> DrawingsFigures(const std::vector<const CDrawing*>& drawings,
                                                    const OutputOptions& options)
{
    // The same checks and ordering run as for a real document, except for the writer's own check
    // of the page, which accepts everything here.
    CNoWriter nothing;
    return Write(drawings, options, nothing, OutputName(options.target));
}

Result<std::string> EncodeDocument(const std::vector<const CDrawing*>& drawings, const OutputOptions& options)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    if (!memory)
        return Failed("out of memory");
    Status written;
    {
        // The stream lives in an inner block so that it is gone before the FILE it writes to is
        // closed. Its flush is taken as the result, so a write that fails late is still reported.
        COutputStream out(memory, OutputName(options.target));
        const Result<std::vector<DrawingFigures>> figures = WriteDocument(drawings, options, out);
        written = figures ? out.Flush() : Status(figures.Error());
    }
    std::fclose(memory);
    // The buffer and its size are settled by fclose, so they are read only after it. The size is
    // given explicitly because PNG and PDF bytes can include zeros, and the buffer is the caller's
    // to free on either outcome.
    std::string bytes = written ? std::string(buffer, size) : std::string();
    std::free(buffer);
    if (!written)
        return written.Error();
    return bytes;
}

Result<std::vector<DrawingFigures>> ExportDrawings(const std::vector<const CDrawing*>& drawings,
                                                   const OutputOptions& options)
{
    COutputFiles files;
    Result<COutputStream*> out = files.Open(options.target);
    if (!out)
        return out.Error();
    Result<std::vector<DrawingFigures>> figures = WriteDocument(drawings, options, **out);
    if (!figures)
        return figures;
    // Commit is reached only when the whole document was written, and the figures are returned
    // only when it succeeds.
    if (Status committed = files.Commit(); !committed)
        return committed.Error();
    return figures;
}
