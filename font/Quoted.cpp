/*
 * Walks text one UTF-8 character at a time, copying it or writing an escape in its place.
 */
#include "Quoted.h"

#include "Utf8.h"

#include <cstdio>

bool NeedsEscape(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

std::string Escaped(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        const size_t start = at;
        char32_t code = 0;
        char escape[16];
        if (!DecodeUtf8(text, at, code))
        {
            // A failed decode leaves at unmoved, so just one byte is escaped and decoding resumes
            // at the next: 0xFF before 'a' gives \xff, then a.
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[at]));
            shown += escape;
            ++at;
        }
        else if (code == '\\')
            shown += "\\\\";
        else if (code == '\n')
            shown += "\\n";
        else if (code == '\r')
            shown += "\\r";
        else if (code == '\t')
            shown += "\\t";
        else if (NeedsEscape(code))
        {
            std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02x" : "\\u%04x", unsigned(code));
            shown += escape;
        }
        else
            shown.append(text, start, at - start);
    }
    return shown;
}

std::string Quoted(std::string_view text)
{
    return "'" + Escaped(text) + "'";
}
