#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The titles of the windows shown on the X display of DISPLAY, for tests
// that watch the real program from outside.
QStringList MappedWindowTitles();
// The images of the window icon (_NET_WM_ICON) that the shown window of
// that title gives the desktop, in their order there.
QList<QImage> WindowIcons(const QString& title);
// The shown window of that title (its X id), or 0.
unsigned long WindowWithTitle(const QString& title);

// Presses and lets go of the key of keysym (as "Return") on the shown
// window of that title, the pointer moved over it first, as a person
// would; false when there is no such window.
bool PressKeyOn(const QString& title, const char* keysym);
