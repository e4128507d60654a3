#pragma once

#include "CommandLine.h"

#include <string>

// Reading option values. Each takes the value of the option named, or
// fallback when it is not given, and returns false with a usage error in
// error when the value is not one the option takes.

enum class NumberRange
{
    Any,      // any finite number
    Positive, // a finite number above 0
    Size,     // above 0, at most a million
    Factor,   // from -100 to 100
};

bool ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range, double& value,
                std::string& error);

// The index of the value among the choices of the option's row in the
// table the arguments were parsed by; fallback is 0, the first.
bool ReadChoice(const CommandArgs& args, const std::string& name, int& index, std::string& error);

// A font number, 0 to 11.
bool ReadFontNumber(const CommandArgs& args, const std::string& name, int& font, std::string& error);
