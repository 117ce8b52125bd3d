// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class frmMain;

namespace Module1 {

// The main window, owned here for the rest of the run.
extern std::unique_ptr<frmMain> gMainWindow;

// The start-up sequence: the splash for 15000 repaints, then the main window.
void Main();

// How many times the start-up sequence repaints the splash window.
constexpr int kSplashRepaints = 15000;

} // namespace Module1
