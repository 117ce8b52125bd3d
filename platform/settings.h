// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

// The per-user settings store: text values by application, section and key,
// kept in an INI file under the user's configuration directory
// ($XDG_CONFIG_HOME/<app>/<app>.conf).
namespace platform {

// The stored text, or `defaultValue` when nothing usable is stored (no file, a
// file that cannot be read or parsed, or no such key).
LUMIVAR_CORE_EXPORT QString GetSetting(const QString &appName, const QString &section,
                                       const QString &key, const QString &defaultValue);

// Stores the text, replacing any earlier value. The file is replaced whole
// (written beside it, then renamed over it), so a failed write leaves the old
// file as it was; the failure is reported once per file on standard error.
LUMIVAR_CORE_EXPORT void SaveSetting(const QString &appName, const QString &section,
                                     const QString &key, const QString &value);

LUMIVAR_CORE_EXPORT QString settingsFilePath(const QString &appName);

} // namespace platform
