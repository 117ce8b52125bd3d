// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The application's identity, fixed when the program is built.
namespace AppInfo {

QString Title();
qint16 Major();
qint16 Minor();
qint16 Revision();
// Path of the help file; empty when no help is associated with the program.
QString HelpFile();
// Reverse-DNS id under which the desktop knows the program.
QString AppId();

} // namespace AppInfo

// "Version " then major, minor and revision in plain decimal, dot-separated.
QString VersionText(qint16 major, qint16 minor, qint16 revision);
QString VersionText();
