#pragma once

#include <QIcon>
#include <QPixmap>

// The program's images, from its resources.
QIcon AppIcon();      // icon 128: the window's and the About box's
QIcon DocumentIcon(); // icon 129
// Button image index (0 to 7, in toolbar order) cut from the strip.
QPixmap ToolbarImage(int index);

constexpr int kToolbarImageWidth = 16;
constexpr int kToolbarImageHeight = 15;
