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

bool ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range, double& value,
                std::string& error)
{
    value = fallback;
    if (!args.Has(name))
        return true;
    const std::string text = args.Get(name);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    const bool number = end != text.c_str() && *end == '\0' && !std::isspace(static_cast<unsigned char>(text[0])) &&
                        std::isfinite(value);
    const bool inRange = range == NumberRange::Any ? true
                         : range == NumberRange::Positive ? value > 0
                         : range == NumberRange::Size     ? value > 0 && value <= 1e6
                                                          : value >= -100 && value <= 100;
    if (number && inRange)
        return true;
    const char* wanted = range == NumberRange::Any        ? "a number"
                         : range == NumberRange::Positive ? "a number above 0"
                         : range == NumberRange::Size     ? "a number above 0 and at most 1000000"
                                                          : "a number from -100 to 100";
    error = "option " + Quoted(name) + " needs " + wanted + ", not " + Quoted(text);
    return false;
}

bool ReadChoice(const CommandArgs& args, const std::string& name, int& index, std::string& error)
{
    index = 0;
    if (!args.Has(name))
        return true;
    const OptionSpec* spec = args.Spec(name);
    const std::vector<std::string> choices = spec ? ChoiceWords(*spec) : std::vector<std::string>();
    const std::string text = args.Get(name);
    std::string list;
    for (size_t i = 0; i < choices.size(); ++i)
    {
        if (text == choices[i])
        {
            index = int(i);
            return true;
        }
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    }
    error = "option " + Quoted(name) + " takes " + list + ", not " + Quoted(text);
    return false;
}

bool ReadFontNumber(const CommandArgs& args, const std::string& name, int& font, std::string& error)
{
    font = 0;
    if (!args.Has(name))
        return true;
    const std::string text = args.Get(name);
    if (text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos && std::atoi(text.c_str()) < 12)
    {
        font = std::atoi(text.c_str());
        return true;
    }
    error = "option " + Quoted(name) + " takes a font number from 0 to 11, not " + Quoted(text);
    return false;
}
