#pragma once

#include "Drawing.h"
#include "OutputFiles.h"
#include "OutputFormat.h"
#include "PlotterWriters.h"
#include "font/Result.h"

#include <string>
#include <vector>

class COutputStream;
class CProgress;

// How a drawing is written out: the one way the tool and the program both
// write drawings, so that the same drawing and options make the same
// bytes whichever writes them.

// Where the output's origin is.
enum class Origin
{
    Ink,  // the corner of the drawing's area, the ink with its margin
    Text, // the drawing's own (0, 0): where a text's first line starts
};

// A PDF page of paper rather than the drawing's own size.
struct PaperOptions
{
    bool paper = false;
    double width = 0;  // points
    double height = 0; // points
    double margin = 0; // points, on every side
    bool fit = false;  // the drawing as large as the margins hold, else at its size
};

// The pixels to the inch a PNG may have.
constexpr double kLeastDpi = 1;
constexpr double kMostDpi = 100000;

struct OutputOptions
{
    std::string target; // a path, or "-" for standard output
    Format format = Format::Svg;
    Origin origin = Origin::Ink; // not for PNG
    bool optimize = false;       // plotting order for SVG, PDF and PNG too
    GcodeSettings gcode;
    PaperOptions paper; // PDF
    double dpi = 96;    // PNG
    bool figures = false;          // measure the figures below (else they are 0 but the strokes')
    CProgress* progress = nullptr; // told how far the writing is; may be null
};

// Whether the options hold values the writers take: a usage failure, with
// what is wrong, otherwise.
Status CheckOutputOptions(const OutputOptions& options);

// What drawing a drawing takes: its strokes that draw something, the
// length of their lines and the pen-up travel from the plotter's origin
// (the area's lower left corner, or the text's origin) before and after
// the plotting order; all but the strokes measured only when the options
// ask for the figures.
struct DrawingFigures
{
    size_t strokes = 0;
    double penDown = 0;
    double travel = 0;
    bool ordered = false;
    double orderedTravel = 0; // when ordered
};

// A length in the unit as the figures give it: "101.043 mm", "12.5 px".
std::string LengthText(double value, Unit unit);

// The line of figures --verbose prints, for the file named name: "NAME:
// 19 strokes, pen-down length 101.043 mm, pen-up travel ...".
std::string FiguresLine(const std::string& name, const DrawingFigures& figures, Unit unit);

// A drawing held whole put in plotting order where it lies, as the writers
// order it, when the format or optimize asks for it, from the plotter's
// origin (the area's lower left corner): for a plotter one path of every
// stroke, otherwise each path on its own; only the strokes that draw
// something are kept. Its figures when the options ask for them (else 0
// but the strokes). For a picture of the order: the writers order the
// drawings they are given themselves.
DrawingFigures PrepareDrawing(Drawing& drawing, const OutputOptions& options);

// Writes the drawings to out in the options' format: a PDF holds each as a
// page, the other formats only the first. Each drawing is surveyed first
// and checked against what the format holds, so that a document that
// cannot be written fails, before its first byte, with why ("the drawing
// is ... larger than ...", "nothing to draw"); then, for a plotter format
// or with optimize, its strokes are held and put in plotting order (for a
// plotter one path of every stroke, otherwise each path on its own), and
// written; otherwise they are written as they are drawn. The figures of
// each drawing.
Result<std::vector<DrawingFigures>> WriteDocument(const std::vector<const CDrawing*>& drawings,
                                                  const OutputOptions& options, COutputStream& out);

// The figures alone, as WriteDocument would give them.
Result<std::vector<DrawingFigures>> DrawingsFigures(const std::vector<const CDrawing*>& drawings,
                                                    const OutputOptions& options);

// The document's bytes, held, as WriteDocument writes them.
Result<std::string> EncodeDocument(const std::vector<const CDrawing*>& drawings, const OutputOptions& options);

// The document written to options' target (see COutputFiles) and put in
// place; nothing is left behind when it fails.
Result<std::vector<DrawingFigures>> ExportDrawings(const std::vector<const CDrawing*>& drawings,
                                                   const OutputOptions& options);
