#pragma once

#include "CommandLine.h"
#include "font/Result.h"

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
};

Result<double> ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range);

// The index of the value among the choices of the option's row in the
// table the arguments were parsed by; fallback is 0, the first.
Result<int> ReadChoice(const CommandArgs& args, const std::string& name);

// A font number, 0 to 11; fallback is 0.
Result<int> ReadFontNumber(const CommandArgs& args, const std::string& name);
