#pragma once

#include "Drawing.h"
#include "NumberText.h"

#include <string>
#include <vector>

// An SVG document of the drawing: its area as the viewBox, in the
// drawing's unit, and one path per drawing path, "M x y" at the start of
// every stroke and "L x y" for every line, in drawing order, black on no
// fill. A line break comes before every stroke but the first.
std::string SvgDocument(const Drawing& drawing);

// The data of one path, made point by point, for a drawing that is never
// held as strokes.
class CSvgPathData
{
public:
    // Room for about bytes of data to begin with.
    explicit CSvgPathData(Unit unit, size_t bytes = 0);
    void Move(double x, double y); // a new stroke
    void Line(double x, double y);
    // The same for whole numbers, as the program's surface gives them:
    // inline, for the tens of thousands of the picture's points.
    void Move(int x, int y) { Point(m_used > 0 ? '\n' : 0, 'M', x, y); }
    void Line(int x, int y) { Point(m_used > 0 ? ' ' : 0, 'L', x, y); }
    std::string Take(); // the data made, which starts again empty

private:
    void Point(const char* command, double x, double y);
    void Point(char separator, char command, int x, int y)
    {
        char* at = Room();
        *at = separator;
        at += separator != 0;
        at[0] = command;
        at[1] = ' ';
        at = WriteWhole(at + 2, x);
        *at++ = ' ';
        m_used = size_t(WriteWhole(at, y) - m_text.data());
    }
    // Room for a point at the end of the text.
    char* Room()
    {
        if (m_text.size() - m_used < kMostPerPoint)
            Grow();
        return &m_text[m_used];
    }
    void Grow();
    static constexpr size_t kMostPerPoint = 2 * kNumberLength + 8;
    int m_decimals;
    std::string m_text; // its first m_used characters are the data
    size_t m_used = 0;
};

struct SvgPath
{
    double strokeWidth;
    std::string data; // the d attribute
};

// The document round paths already made.
std::string SvgDocument(const DrawingArea& area, Unit unit, bool roundCaps, std::vector<SvgPath> paths);

// Decimals the text formats give a coordinate in the unit: a micrometre or
// less.
int CoordinateDecimals(Unit unit);
