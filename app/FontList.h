#pragma once

#include <QComboBox>
#include <QStringList>

class CStrokeFont;

// The fonts of the collection to choose from, by number and name, each
// with a line drawn in it; a font without glyphs is listed but cannot be
// chosen.
class CFontList : public QComboBox
{
    Q_OBJECT

public:
    // names: what each of the twelve fonts is called, by number; a font
    // without a name (an empty one, or none) is listed as "Font N".
    CFontList(const CStrokeFont& font, const QStringList& names, QWidget* parent = nullptr);

    int CurrentFont() const;
    // The font's entry; false, with nothing changed, for a number that is
    // none of the fonts.
    bool ChooseFont(int nFont);
    // Whether the font has glyphs to draw with.
    bool HasGlyphs(int nFont) const;

    static constexpr int kSampleWidth = 120; // logical pixels
    static constexpr int kSampleHeight = 22;
    static constexpr double kSampleSize = 14; // the sample's character height
    static constexpr int kSampleGap = 8;      // logical pixels between the sample and the name

signals:
    void FontChosen(int nFont);

protected:
    void changeEvent(QEvent* event) override;

private:
    void MakeSamples();

    const CStrokeFont& m_font;
    double m_samplesRatio = 0; // the device pixel ratio the samples were drawn at
};
