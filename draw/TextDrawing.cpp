#include "TextDrawing.h"

Result<Drawing> TextDrawing(const CStrokeFont& font, TextStyle style, Unit unit, std::string_view text,
                            std::vector<MissingCharacter>* missing)
{
    const double size = style.height;
    style.height *= PixelsPer(unit);
    style.width *= PixelsPer(unit);
    Result<std::vector<Stroke>> strokes = LayOutText(font, style, text, missing);
    if (!strokes)
        return strokes.Error();
    Drawing drawing;
    drawing.unit = unit;
    drawing.paths.push_back({1.0, std::move(strokes).Value()});
    ScaleDrawing(drawing, 1 / PixelsPer(unit));
    drawing.paths[0].strokeWidth = size / 16;
    drawing.area = AreaAround(drawing.paths, 1.5 * drawing.paths[0].strokeWidth);
    if (missing)
        for (MissingCharacter& character : *missing)
            ScaleStrokes(character.mark, 1 / PixelsPer(unit));
    return drawing;
}
