// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QMenu;

// Calls `then` once the event loop is back after each show of `menu` that has
// reached the screen and been painted there: Qt may paint a new window before
// the window system has exposed it, and puts that on the screen only with the
// expose. The watch lives as long as the menu.
void afterEachShownPaint(QMenu *menu, std::function<void()> then);
