#pragma once

// A machine that runs G-code as a plotter's or a mill's firmware reads it,
// written for the tests from what G-code means, to check what the tool
// writes: every fault a machine would stop on or a sender would draw
// wrongly, and the lines the pen draws.
//
// The pen is a Z axis (down at Z 0 and below, up above it) or a servo
// switched by M3 (down) and M5 (up). The machine takes only what the
// tool's G-code may hold: G0, G1, G20/G21, G90/G91, M2, M3, M5, and the
// words F, S, X, Y and Z, with plain decimal numbers.
#include "ToolOutput.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace gcode {

enum class Pen
{
    ZAxis,
    Servo,
};

struct Run
{
    std::vector<std::string> faults; // "line N: what", in the order met
    tooloutput::Lines strokes;       // drawn with the pen down, in mm, y up; a dot is a stroke of one point
    std::vector<double> feeds;       // every F word
    bool ended = false;              // by M2, with the pen up and back at the origin
};

namespace detail {

// A plain decimal number, as every firmware reads: a sign, digits, and a
// point with digits after it.
inline bool PlainNumber(const std::string& text, double& value)
{
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    size_t digits = 0, point = 0;
    for (; i < text.size(); ++i)
    {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            ++digits;
        else if (text[i] == '.' && ++point == 1)
            continue;
        else
            return false;
    }
    if (digits == 0)
        return false;
    value = std::stod(text);
    return true;
}

} // namespace detail

inline Run RunProgram(const std::string& program, Pen pen)
{
    Run run;
    int motion = -1; // 0 or 1, once a G0 or G1 is given
    bool millimetres = false, absolute = false;
    double feed = 0; // none yet
    tooloutput::Pt at{0, 0};
    double z = NAN;  // not known before a Z word
    int down = -1;   // the pen: unknown, 0 up, 1 down
    size_t lineNumber = 0;
    const auto fault = [&](const std::string& what) {
        run.faults.push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    const auto penTo = [&](bool nowDown) {
        if (nowDown && down != 1)
        {
            run.strokes.push_back({at});
        }
        down = nowDown ? 1 : 0;
    };

    size_t start = 0;
    while (start < program.size())
    {
        size_t end = program.find('\n', start);
        if (end == std::string::npos)
        {
            ++lineNumber;
            fault("the program does not end its last line");
            end = program.size();
        }
        else
            ++lineNumber;
        std::string line = program.substr(start, end - start);
        start = end + 1;
        if (run.ended)
        {
            fault("'" + line + "' after the end of the program");
            continue;
        }

        // The words of the block.
        struct Word
        {
            char letter;
            double value;
        };
        std::vector<Word> words;
        bool bad = false;
        for (size_t i = 0; i < line.size();)
        {
            if (line[i] == ' ')
            {
                ++i;
                continue;
            }
            const char letter = line[i];
            size_t j = i + 1;
            while (j < line.size() && line[j] != ' ')
                ++j;
            double value = 0;
            if (!std::isupper(static_cast<unsigned char>(letter)) || j == i + 1 ||
                !detail::PlainNumber(line.substr(i + 1, j - i - 1), value))
            {
                fault("'" + line.substr(i, j - i) + "' is not a word");
                bad = true;
            }
            words.push_back({letter, value});
            i = j;
        }
        if (bad)
            continue;

        bool hasX = false, hasY = false, hasZ = false;
        double x = at.x, y = at.y, newZ = z;
        int blockMotion = -1;
        bool endsProgram = false;
        for (const Word& word : words)
            switch (word.letter)
            {
            case 'G':
                if (word.value == 0 || word.value == 1)
                    blockMotion = int(word.value);
                else if (word.value == 21)
                    millimetres = true;
                else if (word.value == 20)
                    millimetres = false, fault("inches (G20)");
                else if (word.value == 90)
                    absolute = true;
                else if (word.value == 91)
                    absolute = false, fault("relative moves (G91)");
                else
                    fault("G" + std::to_string(word.value) + " is not taken");
                break;
            case 'M':
                if (word.value == 2)
                    endsProgram = true;
                else if (pen == Pen::Servo && (word.value == 3 || word.value == 5))
                    penTo(word.value == 3);
                else
                    fault("M" + std::to_string(word.value) + " is not taken");
                break;
            case 'F':
                if (!(word.value > 0))
                    fault("a feed of " + std::to_string(word.value));
                feed = word.value;
                run.feeds.push_back(word.value);
                break;
            case 'S':
                break;
            case 'X':
                x = word.value, hasX = true;
                break;
            case 'Y':
                y = word.value, hasY = true;
                break;
            case 'Z':
                newZ = word.value, hasZ = true;
                break;
            default:
                fault(std::string("the word ") + word.letter + " is not taken");
            }
        if (blockMotion >= 0)
            motion = blockMotion;
        const bool moves = hasX || hasY || hasZ;
        if (moves)
        {
            if (motion < 0)
                fault("a move with no G0 or G1 given");
            if (!millimetres || !absolute)
                fault("a move before millimetres (G21) and absolute moves (G90) are set");
            if (motion == 1 && !(feed > 0))
                fault("a feed move (G1) before any feed is set");
        }
        else if (blockMotion == 1 && !(feed > 0))
            fault("G1 before any feed is set");

        if (hasZ && pen == Pen::ZAxis)
        {
            z = newZ;
            penTo(z <= 0);
        }
        else if (hasZ)
            z = newZ;
        if (hasX || hasY)
        {
            const tooloutput::Pt to{x, y};
            const bool still = to.x == at.x && to.y == at.y;
            if (down < 0)
                fault("a move in XY before the pen is lifted or lowered");
            else if (down == 1 && motion == 0)
                fault("a rapid move (G0) with the pen down");
            else if (down == 0 && motion == 1)
                fault("a feed move (G1) with the pen up");
            else if (down == 1 && still)
                fault("a move with the pen down that goes nowhere");
            at = to;
            if (down == 1 && motion == 1 && !still)
                run.strokes.back().push_back(at);
        }
        if (endsProgram)
        {
            if (down != 0)
                fault("the program ends with the pen not lifted");
            if (at.x != 0 || at.y != 0)
                fault("the program ends away from the origin");
            run.ended = true;
        }
    }
    if (!run.ended)
        fault("no M2 at the end");
    return run;
}

// The faults, one a line, for a test's message.
inline std::string Faults(const Run& run)
{
    std::string text;
    for (const std::string& fault : run.faults)
        text += fault + "\n";
    return text;
}

} // namespace gcode
