#pragma once

#include "CachePaths.h"
#include "FontPrompts.h"
#include "Result.h"
#include "StrokeGlyph.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

class CSurface;

// The font collection: every glyph, and for each of the twelve fonts the
// glyph number of each of the 256 character codes.
class CStrokeFont
{
public:
    static constexpr int kFonts = 12;
    static constexpr int kCodes = 256;

    uint32_t m_nGlyphs = 0;
    std::vector<CStrokeGlyph> m_glyphs; // entry i is glyph number i; the font owns them
    int32_t m_glyphIndex[kFonts][kCodes];                // -1: no glyph

    // An empty collection: no glyphs, every table entry -1.
    CStrokeFont();

    // Fills the collection as the program does at start: from the two
    // caches, asking for a CSV source for each one that is missing or
    // damaged (then writing that cache); with bImportCsv non-zero, from the
    // two CSV sources alone, writing no cache.
    CStrokeFont(int bImportCsv, CFontPrompts& prompts,
                const CachePaths& paths = CachePaths::Default());

    CStrokeFont(const CStrokeFont&) = delete;
    CStrokeFont& operator=(const CStrokeFont&) = delete;
    CStrokeFont(CStrokeFont&&) = default;
    CStrokeFont& operator=(CStrokeFont&&) = default;

    void AppendGlyph(CStrokeGlyph glyph);
    int GetGlyphIndex(unsigned char ch, int nFont) const;
    // Glyph g, or null for a negative number or one past the loaded glyphs.
    const CStrokeGlyph* GetGlyph(int g) const;

    void DrawString(CSurface* pDC, int x, int y, double angle, double width,
                    double height, int nFont, std::string_view text) const;

    // Cache files. Reading a glyph cache returns 0 and keeps nothing when
    // the file is damaged, or too large for memory (then tooLarge is set,
    // when given); the saves return 1 when the file is in place,
    // the ones without a path under the cache folder's lock. The writes
    // put a cache into an open stream: 1 when every byte was taken.
    int ReadGlyphCache(FILE* file, bool* tooLarge = nullptr);
    void ReadTranslationCache(FILE* file);
    int SaveGlyphCache() const;
    int SaveTranslationCache() const;
    int SaveGlyphCache(const std::string& path) const;
    int SaveTranslationCache(const std::string& path) const;
    int WriteGlyphCache(FILE* file) const;
    int WriteTranslationCache(FILE* file) const;

    // CSV import: asks for the file, ends the process when it cannot be
    // opened.
    void LoadOldStyleFile();
    void LoadOldStyleXlationFile();
    // The same imports from an opened file, with no prompt.
    void ReadStrokeCsv(FILE* file);
    void ReadTranslationCsv(FILE* file);

    // Loading sequence.
    void LoadGlyphCache();
    void LoadTranslationCache();

private:
    int ReadGlyphRecords(FILE* file, bool* tooLarge);
    void LoadSourceUntilItGives(const FileDialogSettings& dialog, const char* failureText, const char* caption,
                                const char* askAgain, void (CStrokeFont::*read)(FILE*),
                                Status (*check)(const CStrokeFont&, const std::string&));
    // The stroke file's glyphs in place of any held before.
    void ReadNewStrokeCsv(FILE* file);

    CFontPrompts* m_pPrompts;
    CachePaths m_paths;
    // The header line of the chart last imported, which names its fonts.
    std::string m_chartHeader;
};
