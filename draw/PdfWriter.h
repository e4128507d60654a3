#pragma once

#include "Drawing.h"
#include "font/Result.h"

#include <string>
#include <vector>

// The largest page side PDF readers are required to handle, in points:
// 200 inches.
constexpr double kPdfMaxPagePoints = 14400;

// A PDF of one page per drawing, each the size of the drawing's area, its
// strokes as vector lines at their exact coordinates (to 1/1000 point),
// black, compressed. Fails when a drawing is larger than a PDF page can be.
Result<std::string> PdfDocument(const std::vector<Drawing>& pages);
