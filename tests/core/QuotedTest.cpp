// How messages show the text they name: what could move the cursor, end
// the line or turn the text's direction is escaped, the rest kept as it is.
#include "font/Quoted.h"

#include <gtest/gtest.h>

TEST(Quoted, EscapesControlsBidirectionalMarksAndBytesThatAreNotUtf8)
{
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {"notes.lum", "notes.lum"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"}, // é € 🎨 kept
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x85 \xc2\x9b", "c1 \\u0085 \\u009b"},
        {"evil\xe2\x80\xaegnp.exe", "evil\\u202egnp.exe"},       // right-to-left override
        {"\xe2\x80\x8f\xe2\x81\xa6x\xe2\x81\xa9", "\\u200f\\u2066x\\u2069"}, // mark, isolate
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"latin1 caf\xe9", "latin1 caf\\xe9"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80", "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"C:\\path", "C:\\\\path"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Escaped(c.text), c.shown);
        EXPECT_EQ(Quoted(c.text), "'" + c.shown + "'");
    }
}
