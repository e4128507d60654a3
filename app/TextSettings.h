#pragma once

#include "draw/DrawingOutput.h"
#include "draw/TextLayout.h"

#include <QByteArray>
#include <QString>

class CFontNames;
class QSettings;

// What the text window keeps in the program's settings, in the group
// "Text Window": whether it is open and where, its text, and the text
// command's options as the window sets them. A value that is missing or
// not one the option takes is read as the option's default.
struct TextWindowSettings
{
    bool open = false;
    QByteArray geometry; // the window's, as Qt saves it
    QByteArray splitter; // the editor's and the view's shares
    QString text = QStringLiteral("Hello, plotter");
    int font = 0;
    double size = 16;  // in the unit
    double width = 0;  // in the unit; 0 for the size
    double angle = 0;  // degrees
    Align align = Align::Left;
    double lineHeight = 1.5;
    Spacing spacing = Spacing::Proportional;
    Unit unit = Unit::Px;
    bool showTravel = false;
    bool optimize = false;  // plotting order in SVG, PDF and PNG too
    GcodeSettings gcode;

    static constexpr const char* kGroup = "Text Window";
    static constexpr const char* kOpenKey = "Open";

    static TextWindowSettings Read(QSettings& settings);
    // Whether the window was open as the program ended, read alone.
    static bool WasOpen(QSettings& settings);
    void Write(QSettings& settings) const;

    // The layout's style of these options, its height and width in the
    // unit, the font's script and name from names.
    TextStyle Style(const CFontNames& names) const;
};
