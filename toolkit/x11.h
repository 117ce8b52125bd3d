// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <xcb/xcb.h>

// The X11 connection of the application and the little the native-window
// layer (windowstyle.h) asks of it, in one place; for that layer and for the
// tests that play a window manager to it.
namespace tk::x11 {

// The application's connection to the X server, or null when it runs on
// another windowing system (or there is no application).
LUMIVAR_CORE_EXPORT xcb_connection_t *connection();

// The atom of that name, made if the server has none yet (XCB_ATOM_NONE when
// the server does not answer).
LUMIVAR_CORE_EXPORT xcb_atom_t atom(xcb_connection_t *c, const char *name);

// The root window of the first screen (XCB_WINDOW_NONE without one).
LUMIVAR_CORE_EXPORT xcb_window_t rootWindow(xcb_connection_t *c);

} // namespace tk::x11
