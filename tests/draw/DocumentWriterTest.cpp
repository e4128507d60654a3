// The writers of every format on small drawings held in memory: where the
// output's origin is, the moves that go nowhere left out, the dots kept as
// each format draws one, and nothing written of a document that cannot be.
#include "draw/DrawingOutput.h"
#include "draw/OutputStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <zlib.h>

namespace {

// A document written into memory; its bytes, or "FAILED: why".
std::string Write(const CDrawing& drawing, OutputOptions options, uint64_t* written = nullptr)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    std::string text;
    {
        COutputStream out(memory, "'memory'");
        const Result<std::vector<DrawingFigures>> figures = WriteDocument({&drawing}, options, out);
        if (written)
            *written = out.Offset();
        if (!figures)
            text = "FAILED: " + figures.Message();
        else if (const Status flushed = out.Flush(); !flushed)
            text = "FAILED: " + flushed.Message();
    }
    std::fclose(memory);
    if (text.empty())
        text.assign(buffer, size);
    std::free(buffer);
    return text;
}

// The content stream of a PDF's one page, inflated.
std::string PdfContent(const std::string& pdf)
{
    const size_t start = pdf.find("stream\n") + 7;
    const std::string deflated = pdf.substr(start, pdf.find("\nendstream") - start);
    std::string content(1 << 16, '\0');
    uLongf size = uLongf(content.size());
    if (uncompress(reinterpret_cast<Bytef*>(content.data()), &size, reinterpret_cast<const Bytef*>(deflated.data()),
                   uLong(deflated.size())) != Z_OK)
        return "not inflated";
    content.resize(size);
    return content;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return "no " + from;
    return text.substr(start + from.size(), text.find(to, start + from.size()) - start - from.size());
}

OutputOptions Options(Format format, Origin origin = Origin::Ink)
{
    OutputOptions options;
    options.format = format;
    options.origin = origin;
    return options;
}

// A drawing in millimetres held whole, its area round its points with
// margin to spare, as the tool's drawings have it.
CHeldDrawing Millimetres(std::vector<std::vector<Stroke>> paths, bool roundCaps = true, double margin = 1,
                         double width = 1)
{
    Drawing drawing;
    drawing.unit = Unit::Mm;
    drawing.roundCaps = roundCaps;
    for (std::vector<Stroke>& strokes : paths)
        drawing.paths.push_back({width, std::move(strokes)});
    drawing.area = AreaAround(drawing.paths, margin);
    return CHeldDrawing(std::move(drawing));
}

TEST(DocumentWriter, TheOriginIsTheAreasCornerOrTheDrawingsOwn)
{
    // One line from (2, 3) to (5, 7) mm, y down, with 1 mm of margin: the
    // area runs from 1 to 6 across and from 2 to 8 down.
    const CHeldDrawing drawing = Millimetres({{{{2, 3}, {5, 7}}}});
    struct Case
    {
        Format format;
        Origin origin;
        std::string from, to; // what the strokes are written between
        std::string expected;
    };
    const Case cases[] = {
        {Format::Svg, Origin::Ink, "viewBox=\"", "\">", "0 0 5 6"},
        {Format::Svg, Origin::Ink, "d=\"", "\"", "M 1 1 L 4 5"},
        {Format::Svg, Origin::Text, "viewBox=\"", "\">", "1 2 5 6"},
        {Format::Svg, Origin::Text, "d=\"", "\"", "M 2 3 L 5 7"},
        // y up: the lower left corner, or the drawing's origin with y
        // turned.
        {Format::Hpgl, Origin::Ink, "SP1;\n", "\nPU;", "PU40,200;PD160,40;"},
        {Format::Hpgl, Origin::Text, "SP1;\n", "\nPU;", "PU80,-120;PD200,-280;"},
        {Format::Gcode, Origin::Ink, "G0 X", "\nG0 Z5\nG0 X0", "1 Y5\nG1 Z0 F1000\nG1 X4 Y1 F1000"},
        {Format::Gcode, Origin::Text, "G0 X", "\nG0 Z5\nG0 X0", "2 Y-3\nG1 Z0 F1000\nG1 X5 Y-7 F1000"},
        {Format::Pdf, Origin::Ink, "/MediaBox [", "]", "0 0 14.173 17.008"},
        {Format::Pdf, Origin::Text, "/MediaBox [", "]", "2.835 -22.677 17.008 -5.669"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.format)) + (c.origin == Origin::Ink ? " ink" : " text"));
        const std::string document = Write(drawing, Options(c.format, c.origin));
        EXPECT_EQ(Between(document, c.from, c.to), c.expected) << document;
    }
    // The PDF's lines from the same origins, in points.
    EXPECT_EQ(Between(PdfContent(Write(drawing, Options(Format::Pdf))), "w\n", "\nS"), "2.835 14.173 m 11.339 2.835 l");
    EXPECT_EQ(Between(PdfContent(Write(drawing, Options(Format::Pdf, Origin::Text))), "w\n", "\nS"),
              "5.669 -8.504 m 14.173 -19.843 l");
}

TEST(DocumentWriter, MovesThatGoNowhereAreLeftOutAndDotsDrawnAsEachFormatCan)
{
    // A line with its points twice over, a stroke of one point, one of two
    // points the same, and one of two points a format cannot tell apart.
    const std::vector<Stroke> strokes = {{{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 5}},
                                         {{20, 20}},
                                         {{30, 30}, {30, 30}},
                                         {{40, 40}, {40.00001, 40}}};
    struct Case
    {
        Format format;
        bool roundCaps;
        std::string expected; // the strokes as written
    };
    const Case cases[] = {
        {Format::Svg, true, "M 0 0 L 10 0 L 10 5\nM 20 20 Z\nM 30 30 Z\nM 40 40 Z"},
        {Format::Svg, false, "M 0 0 L 10 0 L 10 5"},
        {Format::Hpgl, true, "PU0,0;PD400,0,400,-200;\nPU800,-800;PD;\nPU1200,-1200;PD;\nPU1600,-1600;PD;\n"},
        {Format::Hpgl, false, "PU0,0;PD400,0,400,-200;\n"},
        {Format::Gcode, true,
         "G0 Z5\nG0 X0 Y0\nG1 Z0 F1000\nG1 X10 Y0 F1000\nG1 X10 Y-5\n"
         "G0 Z5\nG0 X20 Y-20\nG1 Z0 F1000\nG0 Z5\nG0 X30 Y-30\nG1 Z0 F1000\nG0 Z5\nG0 X40 Y-40\nG1 Z0 F1000\n"},
        {Format::Gcode, false, "G0 Z5\nG0 X0 Y0\nG1 Z0 F1000\nG1 X10 Y0 F1000\nG1 X10 Y-5\n"},
        {Format::Pdf, true, "0 0 m 28.346 0 l 28.346 -14.173 l\n56.693 -56.693 m h\n85.039 -85.039 m h\n"
                            "113.386 -113.386 m h\n"},
        {Format::Pdf, false, "0 0 m 28.346 0 l 28.346 -14.173 l\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.format)) + (c.roundCaps ? " round" : " square"));
        const CHeldDrawing drawing = Millimetres({strokes}, c.roundCaps);
        const std::string document = Write(drawing, Options(c.format, Origin::Text));
        const std::string written = c.format == Format::Svg    ? Between(document, "d=\"", "\"")
                                    : c.format == Format::Hpgl  ? Between(document, "SP1;\n", "PU;SP0;")
                                    : c.format == Format::Gcode ? Between(document, "G90\n", "G0 Z5\nG0 X0 Y0\nM2")
                                                                : Between(PdfContent(document), " w\n", "S\n");
        EXPECT_EQ(written, c.expected);
    }
}

TEST(DocumentWriter, NothingIsWrittenOfADocumentThatCannotBe)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<Stroke>> paths;
        bool roundCaps;
        Format format;
        std::string message;
    };
    const Case cases[] = {
        {"no strokes", {{}}, true, Format::Svg, "nothing to draw"},
        {"no path", {}, true, Format::Pdf, "nothing to draw"},
        {"moves that go nowhere, square-cut", {{{{1, 1}}, {{2, 2}, {2, 2}}}}, false, Format::Gcode, "nothing to draw"},
        {"beyond G-code's reach", {{{{0, 0}, {100000, 0}}}}, true, Format::Gcode,
         "cannot write 'memory': the drawing is 100002 x 2 mm, larger than G-code's coordinates reach (99999.999 mm)"},
        {"beyond a PDF page", {{{{0, 0}, {0, 6000}}}}, true, Format::Pdf,
         "cannot write 'memory': the drawing is 5.669 x 17013.543 points, larger than the 14400 x 14400 points (200 x "
         "200 inches) a PDF page can hold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CHeldDrawing drawing = Millimetres(c.paths, c.roundCaps);
        uint64_t written = 1;
        EXPECT_EQ(Write(drawing, Options(c.format), &written), "FAILED: " + c.message);
        EXPECT_EQ(written, 0u);
    }
}

} // namespace
