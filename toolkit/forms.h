// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QWidget>

// The application's open windows in the order they were loaded. A window is
// added when it loads and leaves the list when it is unloaded or destroyed.
namespace tk::Forms {

LUMIVAR_CORE_EXPORT void Load(QWidget *window);   // adds it at the end, once
LUMIVAR_CORE_EXPORT void Remove(QWidget *window); // the window was unloaded
LUMIVAR_CORE_EXPORT int Count();
LUMIVAR_CORE_EXPORT QWidget *At(int index); // throws ControlError for an index out of range
// Closes (unloads) the window at that position; it leaves the list when the
// close goes ahead.
LUMIVAR_CORE_EXPORT void Unload(int index);
LUMIVAR_CORE_EXPORT bool Contains(const QWidget *window);

} // namespace tk::Forms
