// SPDX-License-Identifier: MIT
#include "x11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace tk::x11 {

xcb_connection_t *connection() {
    // Qt returns a null interface when the platform plugin is not X11, so both a missing
    // application and a foreign one end in null.
    auto *native =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    // Blocks for a round trip to the server; the 0 (only_if_exists) is what makes it create an
    // unknown name.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // XCB leaves the reply for the caller to free, hence the atom is copied out first.
    std::free(reply);
    return a;
}

xcb_window_t rootWindow(xcb_connection_t *c) {
    // The setup data belongs to the connection: no round trip, and nothing to free.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace tk::x11
