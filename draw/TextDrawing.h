#pragma once

#include "Drawing.h"
#include "TextLayout.h"
#include "font/Result.h"

#include <string_view>
#include <vector>

class CStrokeFont;

// A text of one's own as a drawing, as `lumarint-fonts text` and the
// program's text window both draw it: style's height and width are in
// unit, as is the drawing. Laid out in pixels, the unit of the program's
// renderer, whose mono advance is in whole pixels, then brought to the
// unit; one path, its pen a sixteenth of the height wide; the area round
// every point with one and a half pen widths to spare. Fails as LayOutText
// does; missing, when given, gets the characters left out (their marks in
// the unit too).
Result<Drawing> TextDrawing(const CStrokeFont& font, TextStyle style, Unit unit, std::string_view text,
                            std::vector<MissingCharacter>* missing = nullptr);

// The same drawing as the writers take it, laid out again each time it is
// drawn, so that a text of any length is never held as strokes: the same
// strokes and the same area as TextDrawing's. The font and the text are
// not copied: they must outlive the drawing.
class CTextDrawing final : public CDrawing
{
public:
    CTextDrawing(const CStrokeFont& font, const TextStyle& style, Unit unit, std::string_view text);

    // Fails as LayOutText does.
    Status Draw(CStrokeSink& sink, CProgress* progress) const override;
    size_t Work() const override { return m_text.size(); }
    DrawPoint Origin() const override;

private:
    const CStrokeFont& m_font;
    TextStyle m_style; // in pixels
    std::string_view m_text;
    double m_scale; // pixels to the unit
};
