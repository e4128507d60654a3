#pragma once

#include <QString>

// Keys pressed on the X display of DISPLAY as a person presses them, by
// the XTEST extension, for tests that drive the real program from outside;
// they go to the window that has the focus.

// Gives the focus to the shown window of that title, and raises it.
bool FocusWindow(const QString& title);
// Types text, one key a character (printable ASCII), with Shift where
// the keyboard's layout needs it.
bool TypeKeys(const QString& text);
// One key, named as X names its keysym ("Return", "e"), with the
// modifiers held ("Control_L", "Alt_L", "Shift_L").
bool PressKey(const char* key, std::initializer_list<const char*> modifiers = {});
