// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

#include <unistd.h>

// What the core library needs around the system calls it makes on files, in
// one place. Not part of the core library's interface.
namespace platform::posix {

// A path as the system calls take it.
inline QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

// The system's text for an errno value, as the system words and cases it
// ("No space left on device"), as Qt's own error strings give it: the one
// text for an errno value in every message, after a colon or in brackets.
inline QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// This machine's name, as a lock file names the host of its holder.
inline QByteArray hostName() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QByteArray(host);
}

} // namespace platform::posix
