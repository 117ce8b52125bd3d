// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The application's open windows in the order they were loaded. A window is
// added when it loads and leaves the list when it is unloaded or destroyed.
namespace tk::Forms {

void Load(QWidget *window);   // adds it at the end, once
void Remove(QWidget *window); // the window was unloaded
int Count();
QWidget *At(int index); // throws ControlError for an index out of range
// Closes (unloads) the window at that position; it leaves the list when the
// close goes ahead.
void Unload(int index);
bool Contains(const QWidget *window);

} // namespace tk::Forms
