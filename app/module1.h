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

// Lets the program end with its session: SIGTERM, SIGINT and SIGHUP end it
// as File > Close does, and a session manager's request for the user's data
// (before a logout) stores the main window's settings. A display that goes
// away ends the program at once, leaving the settings as they were.
void HandleEndOfSession();

// How many times the start-up sequence repaints the splash window.
constexpr int kSplashRepaints = 15000;

} // namespace Module1
