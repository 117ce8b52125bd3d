// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

class frmMain;

namespace Module1 {

// The main window for the rest of the run. It is not owned here: main()
// deletes it while the application object still exists. A static that owned
// it would destroy it from the exit handlers, after Qt is gone, when the
// program ends through exit() (as Qt does when the X server goes away).
extern QPointer<frmMain> gMainWindow;

// The start-up sequence: the splash for 15000 repaints, then the main window.
void Main();

// How many times the start-up sequence repaints the splash window.
constexpr int kSplashRepaints = 15000;

} // namespace Module1
