/*
 * Walks the whole window tree of the X display and hands each title of each viewable window to a
 * callback. The public functions differ only in their callback: it collects titles or icons, notes
 * an id or presses a key. Every call opens and closes its own connection, so a callback must
 * finish its work with the display before it returns, and a window id may be out of date by the
 * time the caller uses it.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>

namespace {

using Visit = std::function<void(Display*, Window, const QString&)>;

// Calls visit for every viewable window below window with each of its titles.
void Collect(Display* display, Window window, const Visit& visit)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
    {
        XTextProperty name;
        if (XGetWMName(display, window, &name) && name.value)
        {
            char** list = nullptr;
            int count = 0;
            // A positive result is the number of characters that could not be converted, and the
            // list is still usable; only negative values are errors.
            if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && list)
            {
                for (int i = 0; i < count; ++i)
                    visit(display, window, QString::fromUtf8(list[i]));
                XFreeStringList(list);
            }
            XFree(name.value);
        }
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &n))
    {
        // The window itself has been visited before its children, and X lists these from the
        // bottom of the stack to the top.
        for (unsigned int i = 0; i < n; ++i)
            Collect(display, children[i], visit);
        if (children)
            XFree(children);
    }
}

// A window may go between the query that lists it and the next one:
// the error that follows is no failure of the test.
int IgnoreError(Display*, XErrorEvent*)
{
    // Xlib's default handler would end the process. The value returned here is ignored.
    return 0;
}

void VisitWindows(const Visit& visit)
{
    if (Display* display = XOpenDisplay(nullptr))
    {
        const auto previous = XSetErrorHandler(IgnoreError);
        Collect(display, DefaultRootWindow(display), visit);
        // Errors arrive late, and the handler is shared by the whole process. Waiting for the
        // server here brings them in while they are still being ignored.
        XSync(display, False);
        XSetErrorHandler(previous);
        XCloseDisplay(display);
    }
}

} // namespace

QStringList MappedWindowTitles()
{
    QStringList titles;
    VisitWindows([&](Display*, Window, const QString& title) { titles << title; });
    return titles;
}

QList<QImage> WindowIcons(const QString& title)
{
    QList<QImage> icons;
    VisitWindows([&](Display* display, Window window, const QString& name) {
        if (name != title)
            return;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                               XA_CARDINAL, &type, &format, &count, &after, &data) != Success || !data)
            return;
        // Width, height, then that many ARGB pixels, one to a long.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;)
        {
            const unsigned long width = values[i], height = values[i + 1];
            i += 2;
            // An icon that claims more pixels than are left ends the loop, and those read before
            // it are kept. With a count of 258 and a 16 by 16 icon, 256 values remain after the
            // two sizes, so it just fits.
            if (width == 0 || height == 0 || width * height > count - i)
                break;
            QImage image(int(width), int(height), QImage::Format_ARGB32);
            for (unsigned long y = 0; y < height; ++y)
                for (unsigned long x = 0; x < width; ++x)
                    image.setPixel(int(x), int(y), QRgb(values[i + y * width + x]));
            icons << image;
            i += width * height;
        }
        XFree(data);
    });
    return icons;
}

bool PressKeyOn(const QString& title, const char* keysym)
{
    bool pressed = false;
    VisitWindows([&](Display* display, Window window, const QString& name) {
        // A window can be visited once for each of its titles, and several may share one; the key
        // is pressed only once.
        if (pressed || name != title)
            return;
        XWindowAttributes attributes;
        Window child = 0;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(display, window, &attributes) ||
            !XTranslateCoordinates(display, window, DefaultRootWindow(display), attributes.width / 2,
                                   attributes.height / 2, &x, &y, &child))
            return;
        // When the X focus follows the pointer, keys go to the window beneath it, so the move to
        // the window's middle has to come before the key.
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(keysym));
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XSync(display, False);
        pressed = true;
    });
    return pressed;
}

unsigned long WindowWithTitle(const QString& title)
{
    unsigned long found = 0;
    VisitWindows([&](Display*, Window window, const QString& name) {
        // The first match in the order of the walk is kept.
        if (name == title && found == 0)
            found = window;
    });
    return found;
}
