#pragma once

// The lock-key state as the window system reports it.
struct LockKeyState
{
    bool known = false; // false where the platform does not tell
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// On X11 the keyboard's indicator state through XKB; elsewhere unknown.
LockKeyState ReadLockKeyState();
