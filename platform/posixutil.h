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

namespace detail {
// strerror_r comes in two forms: the XSI one returns a status and fills the
// buffer, the GNU one (what glibc declares for C++) returns the text, which
// may or may not be in the buffer. Overloads take either result.
inline const char *errorTextOf(int status, const char *buffer) {
    return status == 0 ? buffer : nullptr;
}
inline const char *errorTextOf(const char *text, const char *) {
    return text;
}
} // namespace detail

// The system's text for an errno value, as the system words and cases it
// ("No space left on device"), as Qt's own error strings give it: the one
// text for an errno value in every message, after a colon or in brackets.
// The text strerror gives, without its shared buffer: this is called from
// worker threads too.
inline QString errnoText(int error) {
    char buffer[256] = {};
    const char *text = detail::errorTextOf(::strerror_r(error, buffer, sizeof buffer), buffer);
    if (!text)
        return QStringLiteral("Unknown error %1").arg(error);
    return QString::fromLocal8Bit(text);
}

// This machine's name, as a lock file names the host of its holder.
inline QByteArray hostName() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QByteArray(host);
}

} // namespace platform::posix
