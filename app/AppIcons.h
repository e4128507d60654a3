#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's images, from its resources.
QIcon AppIcon();      // icon 128: the window's and the About box's
QIcon DocumentIcon(); // icon 129
// Button image index (0 to 7, in toolbar order) cut from the strip.
QImage ToolbarImage(int index);
// The same image as an icon that stays sharp at every scale: on a screen
// of device pixel ratio r, each of its pixels becomes a square of
// floor(r) device pixels (at least one), centred in the room the icon is
// given; never smoothly scaled.
QIcon ToolbarIcon(int index);

constexpr int kToolbarImageWidth = 16;
constexpr int kToolbarImageHeight = 15;
