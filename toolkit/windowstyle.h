// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

class QWidget;

namespace tk {

// Asks the window manager to leave this top-level window out of the taskbar
// and pagers. Call it before the window is first shown; it creates the native
// window if needed. Where the windowing system has no such hint (offscreen,
// Wayland) it does nothing. Returns whether the hint was set.
LUMIVAR_CORE_EXPORT bool KeepOutOfTaskbar(QWidget *window);

// Whether the native window carries that hint (false where it cannot be told).
LUMIVAR_CORE_EXPORT bool IsKeptOutOfTaskbar(const QWidget *window);

} // namespace tk
