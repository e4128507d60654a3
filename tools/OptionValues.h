#pragma once

#include "CommandLine.h"

#include <initializer_list>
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
    Seconds,  // from 0 to a million
};

bool ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range, double& value,
                std::string& error);

// The index of the value among choices; fallback is 0, the first.
bool ReadChoice(const CommandArgs& args, const std::string& name, std::initializer_list<const char*> choices,
                int& index, std::string& error);

// A font number, 0 to 11.
bool ReadFontNumber(const CommandArgs& args, const std::string& name, int& font, std::string& error);
