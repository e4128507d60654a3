/*
 * Turns the shared output options of the drawing commands into an OutputOptions, and writes the
 * finished documents with it. ReadOutputOptions settles the target and format first, because the
 * later checks depend on them, then reads the G-code, PNG and PDF settings, converting paper sizes
 * to points. WriteDocuments opens and writes each document through one COutputFiles and commits
 * them together at the end. Failures travel up as Result values and become an exit status only in
 * WriteDocuments.
 */
#include "DrawingCommand.h"

#include "Commands.h"
#include "OptionValues.h"
#include "ProgressLine.h"
#include "draw/OutputFiles.h"
#include "draw/PdfWriter.h"
#include "font/Quoted.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// Which formats an option is for.
struct FormatOption
{
    const char* name;
    Format format;
    const char* formatName;
};

// An option listed here is refused with any other format. ReadOutputOptions goes through the rows
// once the format is known, so a new option for a single format needs a row here as well as in
// OutputOptionSpecs.
const FormatOption kFormatOptions[] = {
    {"--pen-up", Format::Gcode, "G-code"},   {"--pen-down", Format::Gcode, "G-code"},
    {"--feed", Format::Gcode, "G-code"},     {"--plunge-feed", Format::Gcode, "G-code"},
    {"--dpi", Format::Png, "PNG"},           {"--page", Format::Pdf, "PDF"},
    {"--margin", Format::Pdf, "PDF"},        {"--fit", Format::Pdf, "PDF"},
};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// --page: a paper's name, or WxH in the unit; in points.
Result<PaperOptions> ReadPaper(const std::string& text, double pointsPerUnit)
{
    PaperOptions paper;
    paper.paper = true;
    for (const PaperSize& size : kPaperSizes)
        if (Lower(text) == Lower(size.name))
        {
            paper.width = size.width;
            paper.height = size.height;
            return paper;
        }
    // The names are tried first, so only other texts are split, at the first x. With millimetres,
    // 100x50 becomes about 283.5 by 141.7 points.
    const size_t by = text.find_first_of("xX");
    // strtod has to consume the whole part, so 10cm is refused. It would skip leading spaces by
    // itself, hence the separate test for them.
    const auto number = [](const std::string& part, double& value) {
        char* end = nullptr;
        value = std::strtod(part.c_str(), &end);
        return !part.empty() && end == part.c_str() + part.size() && !std::isspace(static_cast<unsigned char>(part[0]));
    };
    double width = 0, height = 0;
    if (by != std::string::npos && number(text.substr(0, by), width) && number(text.substr(by + 1), height))
    {
        paper.width = width * pointsPerUnit;
        paper.height = height * pointsPerUnit;
        // The bounds also turn away the inf and nan that strtod accepts: NaN fails the first
        // comparison and infinity the upper limit.
        if (paper.width > 0 && paper.height > 0 && paper.width <= kPdfMaxPagePoints &&
            paper.height <= kPdfMaxPagePoints)
            return paper;
    }
    return UsageFailure("option '--page' takes A4, A3, letter, legal or WxH in the unit, at most 200 x 200 "
                        "inches, not " + Quoted(text));
}

} // namespace

const std::vector<OptionSpec>& OutputOptionSpecs()
{
    // Built on the first call and kept for the whole run, so callers may hold on to the reference.
    // Defaults such as "the feed" and "10 mm" are wording for the reader; ReadOutputOptions passes
    // the fallback numbers for those.
    static const std::vector<OptionSpec> specs = {
        {"--output", "-o", "OUT", "the file to write, or - for standard output (with --format)", "", {},
         ValueKind::File},
        {"--format", "", "FORMAT", "svg, pdf, png, hpgl or gcode", "OUT's extension: .svg, .pdf, .png,\n.hpgl or .plt, .gcode or .nc",
         FormatNames()},
        {"--origin", "", "ORIGIN", "ink or text: the output's origin at the corner of the\n"
                                   "drawing's area (its ink and margin), or where the text\n"
                                   "starts (y up in HP-GL, G-code and PDF); not for PNG",
         "ink", "ink text"},
        {"--optimize", "", "", "order the strokes for less pen-up travel; HP-GL and\nG-code are always ordered", ""},
        {"--verbose", "", "", "print the pen-down length and the pen-up travel, before\nand after ordering, on standard error", ""},
        {"--dpi", "", "N", "PNG: pixels to the inch, 1 to 100000", "96"},
        {"--page", "", "SIZE", "PDF: the paper, A4, A3, letter, legal or WxH in the unit", "the drawing's size"},
        {"--margin", "", "M", "PDF with --page: the margin on every side, in the unit", "10 mm"},
        {"--fit", "", "", "PDF with --page: the drawing as large as the margins\nhold, else at its own size", ""},
        {"--pen-up", "", "CMD", "G-code: the line that lifts the pen", "G0 Z5"},
        {"--pen-down", "", "CMD", "G-code: the line that lowers the pen", "G1 Z0"},
        {"--feed", "", "F", "G-code: the drawing speed, millimetres a minute,\n0.001 to 100000", "1000"},
        {"--plunge-feed", "", "F", "G-code: the speed of a pen command that is a G1 move\n"
                                   "(as the default --pen-down is)",
         "the feed"},
    };
    return specs;
}

Result<OutputOptions> ReadOutputOptions(const CommandArgs& args, Unit unit)
{
    OutputOptions options;
    options.target = args.Get("--output");
    options.optimize = args.Has("--optimize");
    // A document written to the terminal would be mixed with the line.
    options.progress = options.target == "-" && isatty(STDOUT_FILENO) ? nullptr : CProgressLine::Get();
    if (args.Has("--format"))
    {
        // A given --format wins over the extension, so a file may have any name with it.
        if (!FormatNamed(args.Get("--format"), options.format))
            return UsageFailure("option '--format' takes svg, pdf, png, hpgl or gcode, not " +
                                Quoted(args.Get("--format")));
    }
    else if (options.target == "-")
        return UsageFailure("writing to standard output ('-o -') needs '--format'");
    else if (!FormatOfExtension(options.target, options.format))
        return Failed("cannot tell the format of " + Quoted(options.target) +
                      ": its name must end in .svg, .pdf, .png, .hpgl, .plt, .gcode or .nc, or give --format");
    // --page, --margin and --fit get past this loop only for PDF, so the paper code below need not
    // look at the format again.
    for (const FormatOption& option : kFormatOptions)
        if (args.Has(option.name) && options.format != option.format)
            return UsageFailure(std::string("option '") + option.name + "' is for " + option.formatName +
                                " output only");
    const Result<int> origin = ReadChoice(args, "--origin");
    if (!origin)
        return origin.Error();
    // The number of the choice is cast straight to Origin, so the words "ink text" in the table
    // and the values of Origin have to stay in step.
    options.origin = Origin(*origin);
    // Not a row of kFormatOptions, since only the text origin is refused, and for one format:
    // --origin ink passes with PNG.
    if (options.origin == Origin::Text && options.format == Format::Png)
        return UsageFailure("option '--origin' is not for PNG output, which has no coordinates");

    // G-code.
    for (const char* command : {"--pen-up", "--pen-down"})
        if (args.Get(command).find_first_of("\r\n") != std::string::npos)
            return UsageFailure(std::string("option '") + command + "' takes one line of G-code");
    // Without the option, the line already held in options.gcode stays.
    if (args.Has("--pen-up"))
        options.gcode.penUp = args.Get("--pen-up");
    if (args.Has("--pen-down"))
        options.gcode.penDown = args.Get("--pen-down");
    const Result<double> feed = ReadNumber(args, "--feed", options.gcode.feed, NumberRange::Feed);
    // Checked before the other numbers because *feed is the fallback of --plunge-feed: --feed 500
    // alone sets both speeds to 500.
    if (!feed)
        return feed.Error();
    const Result<double> plunge = ReadNumber(args, "--plunge-feed", *feed, NumberRange::Feed);
    const Result<double> dpi = ReadNumberWithin(args, "--dpi", options.dpi, {kLeastDpi, kMostDpi});
    if (const Failure* failure = FirstFailure(feed, plunge, dpi))
        return *failure;
    options.gcode.feed = *feed;
    options.gcode.plungeFeed = *plunge;
    options.dpi = *dpi;

    // PDF's paper.
    const double pointsPerUnit = PointsPer(unit);
    if (args.Has("--page"))
    {
        Result<PaperOptions> paper = ReadPaper(args.Get("--page"), pointsPerUnit);
        if (!paper)
            return paper.Error();
        // The whole structure is replaced here, so the margin and fit have to be set after it.
        options.paper = *paper;
        // 10 mm in points, about 28.35. ReadNumber works in the command's unit, so the fallback is
        // divided by pointsPerUnit and the result multiplied back.
        const double defaultMargin = 10 / kMillimetresPerInch * kPointsPerInch;
        const Result<double> margin = ReadNumber(args, "--margin", defaultMargin / pointsPerUnit, NumberRange::Any);
        if (!margin)
            return margin.Error();
        options.paper.margin = *margin * pointsPerUnit;
        options.paper.fit = args.Has("--fit");
        // The margins of both sides must leave something of the shorter edge: a 100x200 page
        // refuses a margin of 50. The negated form refuses NaN too.
        if (!(options.paper.margin >= 0 && 2 * options.paper.margin < std::min(options.paper.width, options.paper.height)))
            return UsageFailure("option '--margin' needs a margin of 0 or more that leaves room on the page, not " +
                                Quoted(args.Get("--margin")));
        if (options.origin == Origin::Text)
            return UsageFailure("option '--origin text' does not go with '--page': a page of paper has its origin "
                                "at its corner");
    }
    else
        for (const char* pageOnly : {"--margin", "--fit"})
            if (args.Has(pageOnly))
                return UsageFailure(std::string("option '") + pageOnly + "' is for a PDF on paper: give '--page'");
    return options;
}

void PrintFigures(const std::string& name, const DrawingFigures& figures, Unit unit)
{
    // The progress line shares the terminal, so it is cleared before the figures are printed.
    CProgressLine::Clear();
    std::fprintf(stderr, "%s\n", FiguresLine(name, figures, unit).c_str());
}

int WriteDocuments(const std::vector<Document>& documents, const OutputOptions& options, bool verbose)
{
    COutputFiles files;
    for (const Document& document : documents)
    {
        // Any failure in this loop returns before Commit, which is what keeps a partly written set
        // from being put in place.
        Result<COutputStream*> out = files.Open(document.target);
        if (!out)
            return Fail(out.Message());
        // A copy for each document, since the target differs while the caller's options stay
        // unchanged.
        OutputOptions own = options;
        own.target = document.target;
        own.figures = verbose;
        const Result<std::vector<DrawingFigures>> figures = WriteDocument(document.pages, own, **out);
        if (!figures)
            return Fail(figures.Message());
        if (verbose)
        {
            const std::string name = OutputName(document.target);
            // Figures and pages are matched by index, so there must be a page for each entry; the
            // page supplies the unit. Three entries are named page 1 to page 3, and a single one
            // has no page number.
            for (size_t i = 0; i < figures->size(); ++i)
                PrintFigures(figures->size() > 1 ? name + ", page " + std::to_string(i + 1) : name, (*figures)[i],
                             document.pages[i]->Look().unit);
        }
    }
    // Reached only when every document has been written in full.
    if (const Status committed = files.Commit(); !committed)
        return Fail(committed.Message());
    return EXIT_DONE;
}
