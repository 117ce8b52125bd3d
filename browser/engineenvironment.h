// SPDX-License-Identifier: MIT
#pragma once

namespace browser {

// Prepares the process environment for the web engine. main() calls it before
// the QApplication is constructed; it touches nothing of the engine itself.
// The engine's sandbox stays on, except for a process running as root, where
// Chromium refuses to start with it.
void prepareEngineEnvironment();

} // namespace browser
