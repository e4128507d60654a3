#pragma once

#include "CommandLine.h"
#include "draw/Units.h"
#include "font/Result.h"

#include <string>

// Reading option values. Each gives the value of the option named, or
// fallback when it is not given, and a usage failure when the value is not
// one the option takes.

// Numbers too small for what they measure to be drawn (a line step of
// 1e-300 sizes, a feed of 0.0004) are refused, the message naming the
// smallest taken.
enum class NumberRange
{
    Any,     // any finite number
    Feed,    // from 0.001, the least that G-code's F word writes, to 100000
    Factor,  // 0, or from 0.01 to 100 either way
    Seconds, // from 0 to a million
};

Result<double> ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range);

// A number from least to most.
struct NumberLimits
{
    double least;
    double most;
};
Result<double> ReadNumberWithin(const CommandArgs& args, const std::string& name, double fallback, NumberLimits limits);

// A character height or width in the unit: from the smallest a drawing
// takes in it (0.1 px, 0.025 mm, 0.001 in) to 1,000,000.
Result<double> ReadSize(const CommandArgs& args, const std::string& name, double fallback, Unit unit);

// The index of the value among the choices of the option's row in the
// table the arguments were parsed by; fallback is 0, the first.
Result<int> ReadChoice(const CommandArgs& args, const std::string& name);

class CFontNames;

// A font: its number, 0 to 11, or its name as CFontNames::Lookup takes
// it; fallback is 0. otherChoice is a word the option takes besides
// ("all"), which the caller looks for first. noNames, when the fonts have
// no names, is said after a name that was not found.
Result<int> ReadFont(const CommandArgs& args, const std::string& name, const CFontNames& names,
                     std::string_view otherChoice = {}, std::string_view noNames = {});
