#pragma once

#include <string_view>

class CStrokeFont;
class CSurface;

namespace sunburst {
constexpr std::string_view kText = "    aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQuUrRsStTuUvVwWxXyYzZ";
constexpr int kOriginX = 500;
constexpr int kOriginY = 500;
constexpr double kSize = 16.0;
constexpr int kFont = 3;
constexpr double kAngleStep = 0.3926990825; // a little above pi/8
constexpr double kStopAngle = 6.283185307;
constexpr int kExtent = 1000; // the picture's scroll area, square
} // namespace sunburst

// The program's picture: the demonstration text drawn sixteen times from
// one origin, each copy turned a further step.
void DrawSunburst(CSurface& dc, const CStrokeFont& font);
