#include "XWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void Collect(Display* display, Window window, QStringList& titles)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
    {
        XTextProperty name;
        if (XGetWMName(display, window, &name) && name.value)
        {
            char** list = nullptr;
            int count = 0;
            if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && list)
            {
                for (int i = 0; i < count; ++i)
                    titles << QString::fromUtf8(list[i]);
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
        for (unsigned int i = 0; i < n; ++i)
            Collect(display, children[i], titles);
        if (children)
            XFree(children);
    }
}

} // namespace

QStringList MappedWindowTitles()
{
    QStringList titles;
    if (Display* display = XOpenDisplay(nullptr))
    {
        Collect(display, DefaultRootWindow(display), titles);
        XCloseDisplay(display);
    }
    return titles;
}
