#pragma once

#include <QString>
#include <QStringList>

// The titles of the windows shown on the X display of DISPLAY, for tests
// that watch the real program from outside.
QStringList MappedWindowTitles();
