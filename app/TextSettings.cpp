/*
 * Moves the text window's options between QSettings and a TextWindowSettings, and turns them into
 * a TextStyle for the layout. Read checks the numbers and words it finds and puts defaults in
 * place of those it cannot use, whereas Write stores the fields as they are. Both work inside the
 * same settings group and use the same word lists, so keys and words have to be changed in step.
 */
#include "TextSettings.h"

#include "font/FontNames.h"
#include "font/StrokeFont.h"

#include <QSettings>

#include <cmath>

namespace {

// The options' words, as the text command takes them.
const char* const kAligns[] = {"left", "center", "right"};
// The position of a word is the value of its enumerator: Read casts the index to the enum and
// Write indexes with the enum. Reordering either side alone would change the meaning of stored
// settings.
const char* const kSpacings[] = {"proportional", "mono"};
const char* const kUnits[] = {"px", "mm", "in"};

// Returns the index of the stored word. A missing or unknown word gives 0, so the first word of
// each list is the default; the comparison minds case.
template <size_t N>
int Choice(const QSettings& settings, const char* key, const char* const (&words)[N])
{
    const QString value = settings.value(QLatin1String(key)).toString();
    for (size_t i = 0; i < N; ++i)
        if (value == QLatin1String(words[i]))
            return int(i);
    return 0;
}

// A value outside the range is replaced by fallback, not moved to the nearest limit: a Size of 2e6
// is read as 16. lowIncluded decides about low itself, so 0 is refused for Size but accepted for
// Width, where it has a meaning.
double Number(const QSettings& settings, const char* key, double fallback, double low, double high, bool lowIncluded)
{
    bool ok = false;
    const double value = settings.value(QLatin1String(key)).toDouble(&ok);
    const bool above = lowIncluded ? value >= low : value > low;
    return ok && std::isfinite(value) && above && value <= high ? value : fallback;
}

} // namespace

TextWindowSettings TextWindowSettings::Read(QSettings& settings)
{
    TextWindowSettings read;
    settings.beginGroup(QLatin1String(kGroup));
    read.open = settings.value(QLatin1String(kOpenKey), false).toBool();
    read.geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    read.splitter = settings.value(QStringLiteral("Splitter")).toByteArray();
    // contains() tells a text saved as empty, which is kept, from one never saved, which leaves
    // the default.
    if (settings.contains(QStringLiteral("Text")))
        read.text = settings.value(QStringLiteral("Text")).toString();
    const int font = settings.value(QStringLiteral("Font"), 0).toInt();
    read.font = font >= 0 && font < CStrokeFont::kFonts ? font : 0;
    read.size = Number(settings, "Size", 16, 0, 1e6, false);
    read.width = Number(settings, "Width", 0, 0, 1e6, true);
    read.angle = Number(settings, "Angle", 0, -1e300, 1e300, true);
    read.align = Align(Choice(settings, "Align", kAligns));
    read.lineHeight = Number(settings, "LineHeight", 1.5, -100, 100, true);
    read.spacing = Spacing(Choice(settings, "Spacing", kSpacings));
    read.unit = Unit(Choice(settings, "Unit", kUnits));
    read.showTravel = settings.value(QStringLiteral("ShowTravel"), false).toBool();
    read.optimize = settings.value(QStringLiteral("Optimize"), false).toBool();
    // An empty line counts as not set, so the defaults of GcodeSettings remain.
    for (const auto& [key, value] : {std::pair{"PenUp", &read.gcode.penUp}, std::pair{"PenDown", &read.gcode.penDown}})
        if (const QString line = settings.value(QLatin1String(key)).toString(); !line.isEmpty())
            *value = line.toUtf8().toStdString();
    read.gcode.feed = Number(settings, "Feed", read.gcode.feed, 0, 1e300, false);
    settings.endGroup();
    return read;
}

bool TextWindowSettings::WasOpen(QSettings& settings)
{
    // Spells out group and key, so it must be called while no group is open on settings.
    return settings.value(QLatin1String(kGroup) + QLatin1Char('/') + QLatin1String(kOpenKey), false).toBool();
}

void TextWindowSettings::Write(QSettings& settings) const
{
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QLatin1String(kOpenKey), open);
    settings.setValue(QStringLiteral("Geometry"), geometry);
    settings.setValue(QStringLiteral("Splitter"), splitter);
    settings.setValue(QStringLiteral("Text"), text);
    settings.setValue(QStringLiteral("Font"), font);
    settings.setValue(QStringLiteral("Size"), size);
    settings.setValue(QStringLiteral("Width"), width);
    settings.setValue(QStringLiteral("Angle"), angle);
    settings.setValue(QStringLiteral("Align"), QLatin1String(kAligns[int(align)]));
    settings.setValue(QStringLiteral("LineHeight"), lineHeight);
    settings.setValue(QStringLiteral("Spacing"), QLatin1String(kSpacings[int(spacing)]));
    settings.setValue(QStringLiteral("Unit"), QLatin1String(kUnits[int(unit)]));
    settings.setValue(QStringLiteral("ShowTravel"), showTravel);
    settings.setValue(QStringLiteral("Optimize"), optimize);
    settings.setValue(QStringLiteral("PenUp"), QString::fromUtf8(gcode.penUp.c_str()));
    settings.setValue(QStringLiteral("PenDown"), QString::fromUtf8(gcode.penDown.c_str()));
    settings.setValue(QStringLiteral("Feed"), gcode.feed);
    settings.endGroup();
}

TextStyle TextWindowSettings::Style(const CFontNames& names) const
{
    TextStyle style;
    style.font = font;
    style.height = size;
    // A width of 0 follows the size: size 16 and width 0 give a style 16 by 16.
    style.width = width > 0 ? width : size;
    style.angleDegrees = angle;
    style.align = align;
    style.lineHeight = lineHeight;
    style.spacing = spacing;
    style.skipMissing = true; // marked and named, never refused
    style.script = names.ScriptOf(font);
    style.fontLabel = names.Label(font);
    return style;
}
