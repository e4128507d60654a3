#include "LockKeyState.h"

#include <QGuiApplication>

#if defined(LUMARINT_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace {

#if defined(LUMARINT_HAVE_X11)
bool NamedIndicator(Display* display, const char* name)
{
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

Display* X11Display()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
#endif

} // namespace

LockKeyState ReadLockKeyState()
{
    LockKeyState state;
#if defined(LUMARINT_HAVE_X11)
    if (Display* display = X11Display())
    {
        state.known = true;
        state.caps = NamedIndicator(display, "Caps Lock");
        state.num = NamedIndicator(display, "Num Lock");
        state.scroll = NamedIndicator(display, "Scroll Lock");
    }
#endif
    return state;
}

