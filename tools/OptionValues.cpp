#include "OptionValues.h"
#include "font/Quoted.h"

#include "font/FontNames.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

Result<double> ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range)
{
    if (!args.Has(name))
        return fallback;
    const std::string text = args.Get(name);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const bool number = end != text.c_str() && *end == '\0' && !std::isspace(static_cast<unsigned char>(text[0])) &&
                        std::isfinite(value);
    const bool inRange = range == NumberRange::Any ? true
                         : range == NumberRange::Positive ? value > 0
                         : range == NumberRange::Size     ? value > 0 && value <= 1e6
                         : range == NumberRange::Seconds  ? value >= 0 && value <= 1e6
                                                          : value >= -100 && value <= 100;
    if (number && inRange)
        return value;
    const char* wanted = range == NumberRange::Any        ? "a number"
                         : range == NumberRange::Positive ? "a number above 0"
                         : range == NumberRange::Size     ? "a number above 0 and at most 1000000"
                         : range == NumberRange::Seconds  ? "a number of seconds from 0 to 1000000"
                                                          : "a number from -100 to 100";
    return UsageFailure("option " + Quoted(name) + " needs " + wanted + ", not " + Quoted(text));
}

Result<int> ReadChoice(const CommandArgs& args, const std::string& name, std::initializer_list<const char*> choices)
{
    if (!args.Has(name))
        return 0;
    const std::string text = args.Get(name);
    std::string list;
    int i = 0;
    for (const char* choice : choices)
    {
        if (text == choice)
            return i;
        list += (i == 0 ? "" : i + 1 == int(choices.size()) ? " or " : ", ") + std::string(choice);
        ++i;
    }
    return UsageFailure("option " + Quoted(name) + " takes " + list + ", not " + Quoted(text));
}

Result<int> ReadFont(const CommandArgs& args, const std::string& name, const CFontNames& names,
                     std::string_view otherChoice)
{
    if (!args.Has(name))
        return 0;
    Result<int> font = names.Lookup(args.Get(name), otherChoice);
    if (!font)
        return UsageFailure("option " + Quoted(name) + " " + font.Message());
    return font;
}
