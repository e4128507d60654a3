#pragma once

// The text window's benchmark: its text and its view.
namespace textbench {
constexpr int kCharacters = 1000;
constexpr int kPixelSize = 16;   // the text's height, and the baseline font's pixel size
constexpr int kViewWidth = 800;  // about the view of the window at its first size
constexpr int kViewHeight = 600;
} // namespace textbench
