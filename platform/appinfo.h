// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

// The application's identity, fixed when the program is built.
namespace AppInfo {

LUMIVAR_CORE_EXPORT QString Title();
LUMIVAR_CORE_EXPORT qint16 Major();
LUMIVAR_CORE_EXPORT qint16 Minor();
LUMIVAR_CORE_EXPORT qint16 Revision();
// Path of the help file; empty when no help is associated with the program.
LUMIVAR_CORE_EXPORT QString HelpFile();
// Reverse-DNS id under which the desktop knows the program.
LUMIVAR_CORE_EXPORT QString AppId();

} // namespace AppInfo

// "Version " then major, minor and revision in plain decimal, dot-separated.
LUMIVAR_CORE_EXPORT QString VersionText(qint16 major, qint16 minor, qint16 revision);
LUMIVAR_CORE_EXPORT QString VersionText();
