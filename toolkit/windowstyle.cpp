// SPDX-License-Identifier: MIT
#include "windowstyle.h"

#include "x11.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tk {

namespace {

using x11::atom;

// A 32-bit property of a window, as a list of numbers (empty when unset):
// cardinals, window ids or atoms, as `type` says.
std::vector<uint32_t> cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property,
                                xcb_atom_t type) {
    std::vector<uint32_t> out;
    // A window that is gone (the check window of a manager that has ended)
    // gives an error, taken here rather than left to the event queue.
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), &error);
    std::free(error);
    if (reply && reply->type == type && reply->format == 32) {
        const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        out.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

// A window manager that follows the window manager hints keeps a check window
// named on the root window that names itself too; a manager that is gone
// leaves at most a stale root property.
bool windowManagerRunning(xcb_connection_t *c, xcb_window_t root) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> onRoot = cardinals(c, root, check, XCB_ATOM_WINDOW);
    if (onRoot.size() != 1 || onRoot[0] == XCB_WINDOW_NONE)
        return false;
    const std::vector<uint32_t> onSelf = cardinals(c, onRoot[0], check, XCB_ATOM_WINDOW);
    return onSelf.size() == 1 && onSelf[0] == onRoot[0];
}

} // namespace

quintptr NativeTopLevel(QWidget *window) {
    if (!window || !window->isWindow())
        return 0;
    // Creates the window's own native window and marks nothing native.
    if (!window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        window->createWinId();
    QWindow *handle = window->windowHandle();
    return handle ? static_cast<quintptr>(handle->winId()) : 0;
}

bool KeepOutOfTaskbar(QWidget *window) {
    xcb_connection_t *c = x11::connection();
    if (!c || !window)
        return false;
    const auto w = static_cast<xcb_window_t>(NativeTopLevel(window));
    if (w == XCB_WINDOW_NONE)
        return false;
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms = cardinals(c, w, netWmState, XCB_ATOM_ATOM);
    // The window manager reads _NET_WM_STATE when the window is mapped; Qt
    // keeps atoms it does not manage itself when it maps the window.
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t a = atom(c, name);
        if (a != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), a) == atoms.end())
            atoms.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
    return true;
}

bool IsKeptOutOfTaskbar(const QWidget *window) {
    xcb_connection_t *c = x11::connection();
    if (!c || !window || !window->internalWinId())
        return false;
    const auto w = static_cast<xcb_window_t>(window->internalWinId());
    const std::vector<xcb_atom_t> atoms = cardinals(c, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM);
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    return std::find(atoms.begin(), atoms.end(), skip) != atoms.end();
}

FrameExtents RequestFrameExtents(QWidget *window, int timeoutMs) {
    FrameExtents out;
    xcb_connection_t *c = x11::connection();
    if (!c || !window)
        return out;
    const xcb_window_t root = x11::rootWindow(c);
    if (root == XCB_WINDOW_NONE || !windowManagerRunning(c, root))
        return out;
    out.managed = true;
    const std::vector<xcb_atom_t> supported =
        cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return out;
    const auto w = static_cast<xcb_window_t>(NativeTopLevel(window));
    if (w == XCB_WINDOW_NONE)
        return out;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);

    // The answer is a property on the window. Its change event goes to Qt's
    // own event queue, so the property is read until it is there.
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const std::vector<uint32_t> lrtb = cardinals(c, w, extents, XCB_ATOM_CARDINAL);
        if (lrtb.size() == 4) {
            out.known = true;
            out.margins = QMargins(int(lrtb[0]), int(lrtb[2]), int(lrtb[1]), int(lrtb[3]));
            return out;
        }
        if (deadline.hasExpired())
            return out;
        QThread::msleep(2);
    }
}

} // namespace tk
