/*
 * Fills a combo box with one entry per font and stores the font's number as the entry's data, so
 * that selection, lookup and FontChosen go by number. The constructor disables entries without
 * glyphs and has MakeSamples draw the others' icons in the normal and the selected text colour.
 * changeEvent draws them again when the colours, the style or the screen's pixel ratio change.
 */
#include "FontList.h"

#include "CommandIds.h"
#include "StringTable.h"

#include "draw/GlyphStrokes.h"
#include "draw/TextDrawing.h"
#include "font/StrokeFont.h"
#include "qtrender/StrokePainting.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// The sample line in font nFont, black, in the middle of the sample's
// height from its left end.
QPixmap Sample(const CStrokeFont& font, int nFont, QRgb colour, double ratio)
{
    TextStyle style;
    style.font = nFont;
    style.height = style.width = CFontList::kSampleSize;
    style.skipMissing = true;
    const QSize size(CFontList::kSampleWidth, CFontList::kSampleHeight);
    const Result<Drawing> drawing = TextDrawing(font, style, Unit::Px, LoadString(cmd::TextSample).toStdString());
    if (!drawing)
        return {};
    // Made smaller where it is wider than the sample's room.
    const DrawingArea& area = drawing->area;
    StrokePlacement placement;
    // The line has 112 pixels: one 140 wide is scaled by 0.8, a narrower one keeps its size. If it
    // is then 16 high, 3 pixels stay free above and below.
    placement.scale = std::min(1.0, (size.width() - CFontList::kSampleGap) / area.width);
    placement.dx = -area.left * placement.scale;
    placement.dy = (size.height() - area.height * placement.scale) / 2 - area.top * placement.scale;
    const QImage image = StrokeImage({{colour, {&drawing->paths[0].strokes}}}, placement, size, ratio, 0);
    return QPixmap::fromImage(image);
}

} // namespace

// The font is held by reference and drawn from again on later changes, so it must outlive the
// list.
CFontList::CFontList(const CStrokeFont& font, const QStringList& names, QWidget* parent)
    : QComboBox(parent)
    , m_font(font)
{
    setObjectName(QStringLiteral("FontList"));
    setIconSize(QSize(kSampleWidth, kSampleHeight));
    // A list of names that is too short reads as empty names. The name is inserted last, so a "%1"
    // within it stays as it is.
    for (int n = 0; n < CStrokeFont::kFonts; ++n)
        addItem(names.value(n).isEmpty() ? LoadString(cmd::TextFontName).arg(n)
                                         : QStringLiteral("%1  %2").arg(n).arg(names.value(n)),
                n);
    auto* items = qobject_cast<QStandardItemModel*>(model());
    for (int n = 0; n < CStrokeFont::kFonts; ++n)
        if (!HasGlyphs(n))
            items->item(n)->setEnabled(false);
    MakeSamples();
    // Connected last, because the first addItem already makes entry 0 current and would emit
    // FontChosen during construction.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { emit FontChosen(itemData(index).toInt()); });
}

int CFontList::CurrentFont() const
{
    return currentData().toInt();
}

bool CFontList::ChooseFont(int nFont)
{
    const int index = findData(nFont);
    if (index < 0)
        return false;
    // This emits FontChosen too, unless the font is already the current one.
    setCurrentIndex(index);
    return true;
}

bool CFontList::HasGlyphs(int nFont) const
{
    return nFont >= 0 && nFont < CStrokeFont::kFonts && FontHasGlyphs(m_font, nFont);
}

void CFontList::MakeSamples()
{
    // Drawn at the screen's resolution, in the list's own colours.
    m_samplesRatio = devicePixelRatioF();
    const QRgb text = palette().color(QPalette::Text).rgba();
    const QRgb selected = palette().color(QPalette::HighlightedText).rgba();
    for (int i = 0; i < count(); ++i)
    {
        const int nFont = itemData(i).toInt();
        if (!HasGlyphs(nFont))
            continue;
        QIcon icon;
        icon.addPixmap(Sample(m_font, nFont, text, m_samplesRatio), QIcon::Normal);
        icon.addPixmap(Sample(m_font, nFont, selected, m_samplesRatio), QIcon::Selected);
        setItemIcon(i, icon);
    }
}

void CFontList::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // A new screen matters only when its pixel ratio differs; a new palette or style redraws even
    // at the same ratio.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
         event->type() == QEvent::ScreenChangeInternal) &&
        (m_samplesRatio != devicePixelRatioF() || event->type() != QEvent::ScreenChangeInternal))
        MakeSamples();
}
