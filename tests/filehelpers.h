// SPDX-License-Identifier: MIT
#pragma once

// Whole files read and written by the tests of the settings file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lumivar::test {

// The file's bytes, or a text no settings file holds when it cannot be read
// (so that a comparison with what was expected fails and shows why).
inline QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return f.readAll();
}

// Replaces the file's contents with the bytes; false when it could not.
inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace lumivar::test
