// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"
#include "platform/initext.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The per-user settings store: text values by application, section and key,
// kept in an INI file under the user's configuration directory
// ($XDG_CONFIG_HOME/<app>/<app>.conf), in the form QSettings reads and writes.
namespace platform {

// The stored text, or `defaultValue` when nothing usable is stored (no file, a
// file that cannot be read or parsed, or no such key).
LUMIVAR_CORE_EXPORT QString GetSetting(const QString &appName, const QString &section,
                                       const QString &key, const QString &defaultValue);

// Stores the text, replacing any earlier value. The file is replaced whole
// (written beside it, then renamed over it), so a failed write leaves the old
// file as it was; the failure is reported once per file on standard error.
//
// - The file is changed under a lock file beside it (<file>.lock), so that
//   programs saving at the same time never mix their values. A lock whose
//   holder is gone, or that holds no holder's name, is taken over; a lock held
//   by a running program is waited for about a second in all over a run
//   (then a twentieth of one at each later save), after which the value is
//   not saved; a lock that is not a plain file is never waited for.
// - A file that cannot be parsed (binary data, or text that is no INI file) is
//   copied aside whole to <file>.corrupt (or .corrupt.2, ...) before it is
//   written afresh, and standard error names both files.
// - A file that is a symbolic link is read and written through the link; the
//   copy of an unparsable target lies beside the link. A link that points at
//   nothing is written where it points only when that directory exists and
//   belongs to the user.
LUMIVAR_CORE_EXPORT void SaveSetting(const QString &appName, const QString &section,
                                     const QString &key, const QString &value);

// Stores several texts of one section in one read-modify-write under the
// lock: the file afterwards holds all of them or, when the store fails, is
// the old file as it was. Failures are reported as SaveSetting reports them.
// Returns whether the file was written.
LUMIVAR_CORE_EXPORT bool SaveSettings(const QString &appName, const QString &section,
                                      const QList<std::pair<QString, QString>> &values);

LUMIVAR_CORE_EXPORT QString settingsFilePath(const QString &appName);

} // namespace platform
