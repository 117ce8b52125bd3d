// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QMargins>

class QWidget;

namespace tk {

// The native window of a top-level window, created if it does not exist yet
// (0 for a widget that is not a window). Unlike QWidget::winId(), this never
// turns the window's siblings, or any other child widget, into native windows:
// winId() on a dialog that has an owner marks the dialog native, and Qt then
// gives every other child of the owner (a main window's menu bar and client
// area) a native window of its own.
LUMIVAR_CORE_EXPORT quintptr NativeTopLevel(QWidget *window);

// Asks the window manager to leave this top-level window out of the taskbar
// and pagers. Call it before the window is first shown; it creates the native
// window if needed. Where the windowing system has no such hint (offscreen,
// Wayland) it does nothing. Returns whether the hint was set.
LUMIVAR_CORE_EXPORT bool KeepOutOfTaskbar(QWidget *window);

// Whether the native window carries that hint (false where it cannot be told).
LUMIVAR_CORE_EXPORT bool IsKeptOutOfTaskbar(const QWidget *window);

// What an X11 window manager says about the frame it will draw around a
// top-level window that is not mapped yet.
struct FrameExtents {
    // A window manager runs on the display (it announces itself on the root window).
    bool managed = false;
    // It told the frame: `margins` are the frame's widths on each side.
    bool known = false;
    QMargins margins;
};

// Asks the window manager for the frame it will draw around `window`
// (_NET_REQUEST_FRAME_EXTENTS), before the window is first shown, and waits
// at most `timeoutMs` for the answer. Creates the native window if needed.
// Without X11, without a window manager, or with one that does not offer the
// request, it returns at once; a manager that does not answer in time gives
// `managed` without `known`.
LUMIVAR_CORE_EXPORT FrameExtents RequestFrameExtents(QWidget *window, int timeoutMs);

} // namespace tk
