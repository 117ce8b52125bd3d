// SPDX-License-Identifier: MIT
#pragma once

namespace browser {

// Prepares the process for the web engine, before its first window; it may
// run before or after the QApplication is constructed, and touches nothing of
// the engine itself. The engine's sandbox stays on, except for a process
// running as root, where Chromium refuses to start with it. The engine's own
// start-up report and the pages' console messages are kept off standard error
// unless the user's logging rules ask for them.
void prepareEngineEnvironment();

} // namespace browser
