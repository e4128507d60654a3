#include "LockKeyState.h"

#include <QGuiApplication>

#if defined(LUMARINT_HAVE_X11)
#include "draw/LazyLibrary.h"

#include <xcb/xcb.h>
// The XKB header names a field "explicit", which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <cstring>
#endif

namespace {

#if defined(LUMARINT_HAVE_X11)
// libxcb-xkb (and through it libxcb), opened when the state is first read.
// On X11 Qt's platform has it loaded already; linked to the program it
// would be one more library every symbol lookup of every later library
// passes, on any platform.
#define LUMARINT_XKB_CALLS(X)               \
    X(xcb_intern_atom)                      \
    X(xcb_intern_atom_reply)                \
    X(xcb_xkb_get_names)                    \
    X(xcb_xkb_get_names_reply)              \
    X(xcb_xkb_get_names_value_list)         \
    X(xcb_xkb_get_names_value_list_unpack)  \
    X(xcb_xkb_get_indicator_state)          \
    X(xcb_xkb_get_indicator_state_reply)

LUMARINT_LAZY_CALLS(XkbCalls, LUMARINT_XKB_CALLS)

xcb_connection_t* X11Connection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A reply, freed with the C library as xcb allocates it; an error the
// request met is freed too, rather than left for the event queue.
template <typename Reply>
struct Freed
{
    Reply* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    ~Freed()
    {
        std::free(reply);
        std::free(error);
    }
};
#endif

} // namespace

LockKeyState ReadLockKeyState()
{
    LockKeyState state;
#if defined(LUMARINT_HAVE_X11)
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return state;
    const Result<const XkbCalls*> loaded = LoadLazily<XkbCalls>("libxcb-xkb.so.1");
    if (!loaded)
        return state;
    const XkbCalls& xcb = **loaded;
    state.known = true;
    // All asked at once and answered in one round trip: the atoms of the
    // three names (none where the server has no such name), the names of
    // the keyboard's indicators, and which of them are on. An indicator is
    // on when the one of its name is lit, as XKB names them.
    const char* const names[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    xcb_intern_atom_cookie_t atoms[3];
    for (int i = 0; i < 3; ++i)
        atoms[i] = xcb.xcb_intern_atom(connection, 1, uint16_t(std::strlen(names[i])), names[i]);
    const auto namesAsked =
        xcb.xcb_xkb_get_names(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES);
    const auto litAsked = xcb.xcb_xkb_get_indicator_state(connection, XCB_XKB_ID_USE_CORE_KBD);

    xcb_atom_t atom[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        Freed<xcb_intern_atom_reply_t> reply;
        reply.reply = xcb.xcb_intern_atom_reply(connection, atoms[i], &reply.error);
        if (reply.reply)
            atom[i] = reply.reply->atom;
    }
    Freed<xcb_xkb_get_names_reply_t> named;
    named.reply = xcb.xcb_xkb_get_names_reply(connection, namesAsked, &named.error);
    Freed<xcb_xkb_get_indicator_state_reply_t> lit;
    lit.reply = xcb.xcb_xkb_get_indicator_state_reply(connection, litAsked, &lit.error);
    if (!named.reply || !lit.reply)
        return state;
    xcb_xkb_get_names_value_list_t list{};
    const xcb_xkb_get_names_reply_t& n = *named.reply;
    xcb.xcb_xkb_get_names_value_list_unpack(xcb.xcb_xkb_get_names_value_list(named.reply), n.nTypes, n.indicators,
                                            n.virtualMods, n.groupNames, n.nKeys, n.nKeyAliases, n.nRadioGroups,
                                            n.which, &list);
    bool on[3] = {};
    // One name for each indicator that has one, in the order of their bits.
    for (int bit = 0, next = 0; bit < 32; ++bit)
    {
        if (!(n.indicators & (1u << bit)))
            continue;
        const xcb_atom_t name = list.indicatorNames[next++];
        for (int i = 0; i < 3; ++i)
            if (atom[i] != XCB_ATOM_NONE && name == atom[i])
                on[i] = (lit.reply->state & (1u << bit)) != 0;
    }
    state.caps = on[0];
    state.num = on[1];
    state.scroll = on[2];
#endif
    return state;
}
