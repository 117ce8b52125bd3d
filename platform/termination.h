// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <functional>

class QObject;

namespace platform {

// Turns the signals by which a session, a terminal or a service manager asks
// a program to end (SIGTERM, SIGINT, SIGHUP) into a call of `request` on the
// GUI thread, in the event loop, where the program can close as its user
// would. A signal that arrives while no event loop runs (during start-up) is
// kept and handled when the loop starts. Call it once, after the application
// object exists; `context` ends the handling when it is destroyed.
LUMIVAR_CORE_EXPORT bool handleTerminationSignals(QObject *context, std::function<void()> request);

} // namespace platform
