// The translation cache reader: each whole 4-byte value the file holds
// fills its table entry, every other entry keeps -1.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStrokeFont font;
    FILE* file = fuzz::OpenBytes(data, size);
    font.ReadTranslationCache(file);
    std::fclose(file);

    // Values 0-1535 hold codes 0-127 of fonts 0 to 11, values 1536-3071
    // codes 128-255.
    size_t position = 0;
    for (int half = 0; half < 2; ++half)
        for (int f = 0; f < CStrokeFont::kFonts; ++f)
            for (int c = half * 128; c < half * 128 + 128; ++c, ++position)
            {
                const int32_t expected = (position + 1) * 4 <= size
                                             ? static_cast<int32_t>(fuzz::GetU32(data + position * 4))
                                             : -1;
                FUZZ_CHECK(font.m_glyphIndex[f][c] == expected);
            }

    fuzz::AddAwkwardGlyphs(font);
    fuzz::Exercise(font);
    return 0;
}
