#pragma once

#include <string>

class CStrokeFont;

// The 1000 x 1000 picture on white, as the view shows it, through the
// view's own Qt surface, as PNG bytes; false when it cannot be encoded.
bool SunburstPng(const CStrokeFont& font, std::string& png);
