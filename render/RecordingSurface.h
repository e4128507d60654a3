#pragma once

#include "Surface.h"

#include <vector>

// Keeps every call in order: what tests compare and what exporters replay.
struct SurfaceCall
{
    bool isLine; // LineTo, else MoveTo
    int x;
    int y;
    bool operator==(const SurfaceCall& other) const
    {
        return isLine == other.isLine && x == other.x && y == other.y;
    }
};

class CRecordingSurface : public CSurface
{
public:
    std::vector<SurfaceCall> calls;

    void MoveTo(int x, int y) override { calls.push_back({false, x, y}); }
    void LineTo(int x, int y) override { calls.push_back({true, x, y}); }
};
