#pragma once

#include "CachePaths.h"
#include "InputFile.h"
#include "Result.h"

#include <string>

class CStrokeFont;

// One of the two cache files, read as the program and the tool both read
// them: only a regular file is opened, so a folder, FIFO or device in the
// cache's place is refused before anything reads it. A failure says what
// went wrong in the tool's words ("glyph cache 'DIR/Hershey.smf' is
// damaged"); the program's first start asks for the cache's source instead.
class CCacheFile
{
public:
    explicit CCacheFile(const std::string& path);

    // Whether it opened; when not, File() tells why.
    bool Opened() const { return bool(m_file); }
    const CInputFile& File() const { return m_file; }

    // The glyphs into font. Fails on a file that did not open, a read
    // error or a damaged cache, of which nothing is kept.
    Status ReadGlyphs(CStrokeFont& font);
    // Whether ReadGlyphs failed as the cache is whole but too large for
    // memory.
    bool TooLarge() const { return m_tooLarge; }
    // The translation table into font, as far as the file goes. Fails on a
    // file that did not open or a read error, keeping what was read.
    Status ReadTable(CStrokeFont& font);

private:
    std::string m_path;
    CInputFile m_file;
    bool m_tooLarge = false;
};

// A collection filled from both caches: the glyph cache, then the
// translation cache, either failing as above.
Result<CStrokeFont> LoadCaches(const CachePaths& paths);
