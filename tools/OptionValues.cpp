#include "OptionValues.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

} // namespace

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
                                                          : value >= -100 && value <= 100;
    if (number && inRange)
        return value;
    const char* wanted = range == NumberRange::Any        ? "a number"
                         : range == NumberRange::Positive ? "a number above 0"
                         : range == NumberRange::Size     ? "a number above 0 and at most 1000000"
                                                          : "a number from -100 to 100";
    return UsageFailure("option " + Quoted(name) + " needs " + wanted + ", not " + Quoted(text));
}

Result<int> ReadChoice(const CommandArgs& args, const std::string& name)
{
    if (!args.Has(name))
        return 0;
    const OptionSpec* spec = args.Spec(name);
    const std::vector<std::string> choices = spec ? ChoiceWords(*spec) : std::vector<std::string>();
    const std::string text = args.Get(name);
    std::string list;
    for (size_t i = 0; i < choices.size(); ++i)
    {
        if (text == choices[i])
            return int(i);
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    }
    return UsageFailure("option " + Quoted(name) + " takes " + list + ", not " + Quoted(text));
}

Result<int> ReadFontNumber(const CommandArgs& args, const std::string& name)
{
    if (!args.Has(name))
        return 0;
    const std::string text = args.Get(name);
    if (text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos && std::atoi(text.c_str()) < 12)
        return std::atoi(text.c_str());
    return UsageFailure("option " + Quoted(name) + " takes a font number from 0 to 11, not " + Quoted(text));
}
