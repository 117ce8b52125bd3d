// SPDX-License-Identifier: MIT
#pragma once

class frmMain;

namespace Module1 {

// The main window for the rest of the run, as the application object that
// serves (tk::Application) keeps it, as a frmMain: assigning hands a window to
// that object, which deletes it when it ends, while Qt still exists. Null
// without one; a window assigned then is kept by nothing and deletes itself
// when it closes (tk::SetMainWindow).
class MainWindowRef {
public:
    MainWindowRef &operator=(frmMain *window);
    operator frmMain *() const;
    frmMain *operator->() const { return *this; }
};
extern MainWindowRef gMainWindow;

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
