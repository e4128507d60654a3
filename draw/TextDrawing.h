#pragma once

#include "Drawing.h"
#include "TextLayout.h"

#include <string_view>

class CStrokeFont;

// A text drawn as lumarint-fonts text draws it, laid out again each time
// it is drawn, so that a text of any length is never held as strokes. The
// style's height and width are in the unit; the strokes are laid out in
// pixels, the unit of the program's renderer (whose mono advance is whole
// pixels), and brought to the unit. The pen is a sixteenth of the height
// wide, and the margin round the ink one and a half pen widths. The font
// and the text are not copied: they must outlive the drawing.
class CTextDrawing final : public CDrawing
{
public:
    CTextDrawing(const CStrokeFont& font, const TextStyle& style, Unit unit, std::string_view text);

    // Fails as LayOutText does.
    Status Draw(CStrokeSink& sink, CProgress* progress) const override;
    size_t Work() const override { return m_text.size(); }

private:
    const CStrokeFont& m_font;
    TextStyle m_style; // in pixels
    std::string_view m_text;
    double m_scale; // pixels to the unit
};
