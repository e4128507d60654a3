/*
 * Turns the text of command-line options into checked numbers, sizes, choices and font numbers.
 * ReadNumber and ReadSize share one strict parser and differ in the limits they set;
 * ReadNumberWithin builds on ReadNumber. An absent option gives its fallback, which only
 * ReadNumberWithin holds to the limits. A bad value comes back as a usage failure naming the
 * option.
 */
#include "OptionValues.h"
#include "font/Quoted.h"

#include "draw/NumberText.h"
#include "draw/PlotterWriters.h"
#include "font/FontNames.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// The option's value as a finite number, or nothing.
bool ParseNumber(const std::string& text, double& value)
{
    // strtod alone would take too much: it skips leading blanks, stops at the first character it
    // cannot use and reads 'inf' and 'nan'. The tests after it refuse each of these, so '2.5'
    // passes, while '2.5mm', ' 2.5', an empty text and the overflowing '1e999' do not.
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && !std::isspace(static_cast<unsigned char>(text[0])) &&
           std::isfinite(value);
}

} // namespace

Result<double> ReadNumber(const CommandArgs& args, const std::string& name, double fallback, NumberRange range)
{
    if (!args.Has(name))
        return fallback;
    const std::string text = args.Get(name);
    double value = 0;
    const bool number = ParseNumber(text, value);
    // Worked out even when the parse failed, so it counts only together with number. For a factor,
    // 0 and -0.5 pass, 0.005 and 150 do not.
    const bool inRange = range == NumberRange::Any       ? true
                         : range == NumberRange::Feed    ? value >= kLeastFeed && value <= kMostFeed
                         : range == NumberRange::Seconds ? value >= 0 && value <= 1e6
                                                         : value == 0 || (std::abs(value) >= 0.01 && std::abs(value) <= 100);
    if (number && inRange)
        return value;
    const char* wanted = range == NumberRange::Any       ? "a number"
                         : range == NumberRange::Feed    ? "a number from 0.001 to 100000"
                         : range == NumberRange::Seconds ? "a number of seconds from 0 to 1000000"
                                                         : "0 or a number from 0.01 to 100 either way";
    return UsageFailure("option " + Quoted(name) + " needs " + wanted + ", not " + Quoted(text));
}

Result<double> ReadNumberWithin(const CommandArgs& args, const std::string& name, double fallback, NumberLimits limits)
{
    const Result<double> value = ReadNumber(args, name, fallback, NumberRange::Any);
    // A text that is no number fails here too, and the message below replaces ReadNumber's so as
    // to name the limits.
    if (value && *value >= limits.least && *value <= limits.most)
        return value;
    return UsageFailure("option " + Quoted(name) + " needs a number from " + FormatNumber(limits.least, 3) + " to " +
                        FormatNumber(limits.most, 3) + ", not " + Quoted(args.Get(name)));
}

Result<double> ReadSize(const CommandArgs& args, const std::string& name, double fallback, Unit unit)
{
    if (!args.Has(name))
        return fallback;
    const std::string text = args.Get(name);
    double value = 0;
    if (ParseNumber(text, value) && value >= SmallestSize(unit) && value <= kLargestSize)
        return value;
    return UsageFailure("option " + Quoted(name) + " needs a number from " + FormatNumber(SmallestSize(unit), 3) +
                        " to 1000000 " + UnitName(unit) + ", not " + Quoted(text));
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
        // Grows as the words are compared, and is used only when none matches: three choices read
        // 'a, b or c'.
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    }
    return UsageFailure("option " + Quoted(name) + " takes " + list + ", not " + Quoted(text));
}

Result<int> ReadFont(const CommandArgs& args, const std::string& name, const CFontNames& names,
                     std::string_view otherChoice, std::string_view noNames)
{
    if (!args.Has(name))
        return 0;
    const std::string& text = args.Get(name);
    Result<int> font = names.Lookup(text, otherChoice);
    if (!font)
    {
        // A text of digits and signs alone is meant as a number, so a lack of names does not
        // explain its failure: '12' gets the plain message, while 'roman' can have noNames added.
        const bool aName = text.find_first_not_of("-+0123456789") != std::string::npos;
        const bool sayWhy = aName && names.Empty() && !noNames.empty();
        return UsageFailure("option " + Quoted(name) + " " + font.Message() +
                            (sayWhy ? " (" + std::string(noNames) + ")" : ""));
    }
    return font;
}
