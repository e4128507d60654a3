#pragma once

#include <cstddef>

// PDF: one page per drawing, its strokes as vector lines at their exact
// coordinates (to 1/1000 point), black, the content of each page
// compressed as it is written; a dot is a one-point closed path ("x y m
// h"), which round ends draw as a dot. A page is the size of its drawing's
// area, or a sheet of paper with the drawing on it. The writer is
// MakePdfWriter (DocumentWriter.h).

// The largest page side PDF readers are required to handle, in points:
// 200 inches.
constexpr double kPdfMaxPagePoints = 14400;

// The farthest from the origin a page may lie with --origin text, in
// points: the largest number PDF 1.4 readers must take.
constexpr double kPdfMostCoordinate = 32767;

// zlib's level for the pages' content: on a page of text level 4 makes a
// stream within 1% of level 9's in a quarter of its time; the levels below
// it make a fifth more (scripts/bench measures them all).
constexpr int kPdfCompressionLevel = 4;

// Sizes of paper, in points.
struct PaperSize
{
    const char* name; // as --page takes it
    double width;
    double height;
};
inline constexpr PaperSize kPaperSizes[] = {
    {"A4", 595.2755905511812, 841.8897637795276},  // 210 x 297 mm
    {"A3", 841.8897637795276, 1190.551181102362},  // 297 x 420 mm
    {"letter", 612, 792},                          // 8.5 x 11 in
    {"legal", 612, 1008},                          // 8.5 x 14 in
};
