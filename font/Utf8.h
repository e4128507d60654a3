#pragma once

#include <cstddef>
#include <string_view>

// Decodes one UTF-8 character at text[at], moving at past it; false, at
// unmoved, for bytes that do not form one (overlong forms, surrogates and
// values beyond U+10FFFF included).
inline bool DecodeUtf8(std::string_view text, size_t& at, char32_t& ch)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || text.size() - at <= size_t(extra))
        return false;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[at + size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    at += size_t(extra) + 1;
    ch = value;
    return true;
}
