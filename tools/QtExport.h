#pragma once

#include <string>

class CStrokeFont;

// The picture through the view's own Qt surface. Each writes the file at
// path and returns false when it cannot.

// 1000 x 1000, white, as the view shows it.
bool WriteSunburstPng(const CStrokeFont& font, const std::string& path);

// One page of vector lines round the whole drawing, one point a unit.
bool WriteSunburstPdf(const CStrokeFont& font, const std::string& path);
