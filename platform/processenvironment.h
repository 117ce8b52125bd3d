// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

namespace platform {

// Puts into the process's environment what must be there before any thread
// starts (changing the environment while other threads read it is unsafe).
// The web engine will not start as root with its sandbox, so for a process
// running as root the sandbox is turned off; for any other user it stays on.
// The engine is let tell screen readers what a page holds.
// main() calls it before the application object exists.
LUMIVAR_CORE_EXPORT void prepareProcessEnvironment();

} // namespace platform
