// text window: a keystroke in a 1,000-character text as the window takes
// it (the text laid out again, which lays out the one line the key
// changed, then the whole view painted through the rasteriser), against
// one QPainter::drawText of the same characters in DejaVu Sans at the same
// pixel size into the same image. For the record: the whole text laid out
// afresh and painted (a change of font or size), and the paint alone.
#include "BenchSetup.h"
#include "TextWindowBench.h"

#include "draw/TextLines.h"
#include "qtrender/PaintedPixels.h"
#include "qtrender/TextPicture.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <string>

namespace {

// Twenty lines of 49 characters with their line feeds, and one more.
std::string ThousandCharacters()
{
    const std::string words = "Single lines for plotters, engravers and pages. ";
    std::string text;
    for (size_t at = 0; text.size() < size_t(textbench::kCharacters) - 1; ++at)
        text += (text.size() + 1) % 50 == 0 ? '\n' : words[at % words.size()];
    return text + "!";
}

// The same with one more letter typed in the middle of its tenth line.
std::string Typed(const std::string& text)
{
    std::string typed = text;
    typed.insert(9 * 50 + 25, "x");
    return typed;
}

TextStyle Style()
{
    TextStyle style;
    style.height = style.width = textbench::kPixelSize;
    style.skipMissing = true;
    return style;
}

QImage ViewImage()
{
    QImage image(textbench::kViewWidth, textbench::kViewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The view at the real size, its margin round the drawing.
StrokePlacement AtRealSize(const CTextLines& lines)
{
    const DrawingArea area = lines.Area();
    return {1, 16 - area.left, 16 - area.top};
}

void Paint(QImage& image, const CTextLines& lines, const StrokePlacement& placement)
{
    QPainter painter(&image);
    CPaintedPixels pixels;
    if (PaintedPixelsOf(painter, pixels))
        DrawTextPicture(pixels, lines, {}, placement);
}

void BM_TextKeystroke(benchmark::State& state)
{
    const CStrokeFont& font = *TheSetup().font;
    const std::string texts[2] = {ThousandCharacters(), Typed(ThousandCharacters())};
    CTextLines lines;
    lines.Update(font, Style(), Unit::Px, texts[0]);
    const StrokePlacement placement = AtRealSize(lines);
    QImage image = ViewImage();
    size_t keystrokes = 0, laidOut = 0;
    for (auto _ : state)
    {
        lines.Update(font, Style(), Unit::Px, texts[++keystrokes % 2]);
        laidOut += lines.LinesLaidOut();
        Paint(image, lines, placement);
    }
    if (laidOut != keystrokes)
        state.SkipWithError("a keystroke laid out more than its own line");
    benchmark::DoNotOptimize(image.constBits());
    size_t strokes = 0;
    for (const CTextLines::Line& line : lines.Lines())
        strokes += line.strokes.size();
    state.counters["strokes"] = double(strokes);
}

void BM_TextRelayout(benchmark::State& state)
{
    const CStrokeFont& font = *TheSetup().font;
    const std::string text = ThousandCharacters();
    QImage image = ViewImage();
    for (auto _ : state)
    {
        CTextLines lines;
        lines.Update(font, Style(), Unit::Px, text);
        Paint(image, lines, AtRealSize(lines));
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_TextPaint(benchmark::State& state)
{
    CTextLines lines;
    lines.Update(*TheSetup().font, Style(), Unit::Px, ThousandCharacters());
    const StrokePlacement placement = AtRealSize(lines);
    QImage image = ViewImage();
    for (auto _ : state)
        Paint(image, lines, placement);
    benchmark::DoNotOptimize(image.constBits());
}

void BM_TextDrawText(benchmark::State& state)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(textbench::kPixelSize);
    if (QFontInfo(font).family() != QLatin1String("DejaVu Sans"))
    {
        state.SkipWithError("DejaVu Sans is not installed (fonts-dejavu-core)");
        return;
    }
    const QString text = QString::fromStdString(ThousandCharacters());
    QImage image = ViewImage();
    for (auto _ : state)
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(image.rect()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    benchmark::DoNotOptimize(image.constBits());
}

} // namespace

BENCHMARK(BM_TextKeystroke);
BENCHMARK(BM_TextRelayout);
BENCHMARK(BM_TextPaint);
BENCHMARK(BM_TextDrawText);
