// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

namespace platform {

// Whether a file (not a directory) exists at the path.
LUMIVAR_CORE_EXPORT bool FileExists(const QString &path);

// Starts the program at `path` with no arguments as a separate process, and
// does not wait for it. No shell is involved, so nothing in the path is
// interpreted. Throws platform::ControlError when the path is empty or names nothing
// that can be started.
LUMIVAR_CORE_EXPORT void StartProgram(const QString &path);

} // namespace platform
