/*
 * Stacks the text's strokes into coloured layers and paints them over a paper fill.
 */
#include "TextPicture.h"

#include "PaintedPixels.h"

std::vector<StrokeLayer> TextLayers(const CTextLines& lines, const std::vector<Stroke>& travel)
{
    std::vector<StrokeLayer> layers;
    // The layers hold pointers into travel and lines, not copies, so both must outlive the
    // returned vector.
    if (!travel.empty())
        layers.push_back({textpicture::kTravelInk, {&travel}});
    StrokeLayer ink{textpicture::kInk, {}};
    StrokeLayer marks{textpicture::kMissingInk, {}};
    ink.groups.reserve(lines.Lines().size());
    for (const CTextLines::Line& line : lines.Lines())
    {
        ink.groups.push_back(&line.strokes);
        for (const MissingCharacter& missing : line.missing)
            marks.groups.push_back(&missing.mark);
    }
    // Later layers paint over earlier ones, so the marks have to be pushed after the ink.
    layers.push_back(std::move(ink));
    layers.push_back(std::move(marks));
    return layers;
}

void DrawTextPicture(const CPaintedPixels& pixels, const CTextLines& lines, const std::vector<Stroke>& travel,
                     const StrokePlacement& placement)
{
    FillPixels(pixels, textpicture::kPaper);
    DrawStrokePixels(pixels, placement, TextLayers(lines, travel));
}
