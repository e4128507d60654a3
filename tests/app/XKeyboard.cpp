/*
 * Sends key presses to the X server as if they came from a keyboard. FocusWindow has to come
 * first, since the two typing functions name no window and their keys go wherever the focus is.
 * Each call opens its own connection and returns false when there is no display or a key has no
 * code; both typing functions go through Press.
 */
#include "XKeyboard.h"

#include "XWindows.h"

#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>

namespace {

// A connection for one burst of input, closed once the server has it all.
class CDisplay
{
public:
    CDisplay() : m_display(XOpenDisplay(nullptr)) {}
    ~CDisplay()
    {
        if (m_display)
        {
            XSync(m_display, False);
            XCloseDisplay(m_display);
        }
    }
    Display* operator*() const { return m_display; }
    explicit operator bool() const { return m_display != nullptr; }

private:
    Display* m_display;
};

// The key's code is checked before anything is pressed, so a failure leaves no modifier down.
// Modifiers are released in reverse: Control, Alt, e, then Alt up, Control up.
bool Press(Display* display, KeySym key, const std::vector<KeySym>& modifiers)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    if (code == 0)
        return false;
    for (KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, 0);
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *m), False, 0);
    XSync(display, False);
    // Each key in its own round of the program's events.
    QTest::qWait(15);
    return true;
}

} // namespace

bool FocusWindow(const QString& title)
{
    CDisplay display;
    const unsigned long window = WindowWithTitle(title);
    if (!display || window == 0)
        return false;
    XRaiseWindow(*display, window);
    XSetInputFocus(*display, window, RevertToParent, CurrentTime);
    return true;
}

bool TypeKeys(const QString& text)
{
    CDisplay display;
    if (!display)
        return false;
    for (const QChar ch : text)
    {
        // For printable ASCII the keysym equals the character's code, as 0x41 for A.
        const KeySym key = ch.unicode();
        const KeyCode code = XKeysymToKeycode(*display, key);
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E || code == 0)
            return false;
        // Compares with the key's unshifted symbol: for A that is a, so Shift is held; for a it is
        // not.
        const bool shifted = XkbKeycodeToKeysym(*display, code, 0, 0) != key;
        if (!Press(*display, key, shifted ? std::vector<KeySym>{XK_Shift_L} : std::vector<KeySym>{}))
            return false;
    }
    return true;
}

bool PressKey(const char* key, std::initializer_list<const char*> modifiers)
{
    CDisplay display;
    std::vector<KeySym> held;
    for (const char* name : modifiers)
        held.push_back(XStringToKeysym(name));
    return display && Press(*display, XStringToKeysym(key), held);
}
