#pragma once

#include "CommandLine.h"
#include "font/Result.h"

#include <initializer_list>
#include <string>

// Reading option values. Each gives the value of the option named, or
// fallback when it is not given, and a usage failure when the value is not
// one the option takes.

enum class NumberRange
{
    Any,      // any finite number
    Positive, // a finite number above 0
    Size,     // above 0, at most a million
    Factor,   // from -100 to 100
    Seconds,  // from 0 to a million
};

Result<double> ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range);

// The index of the value among choices; fallback is 0, the first.
Result<int> ReadChoice(const CommandArgs& args, const std::string& name, std::initializer_list<const char*> choices);

class CFontNames;

// A font: its number, 0 to 11, or its name as CFontNames::Lookup takes
// it; fallback is 0. otherChoice is a word the option takes besides
// ("all"), which the caller looks for first.
Result<int> ReadFont(const CommandArgs& args, const std::string& name, const CFontNames& names,
                     std::string_view otherChoice = {});
