// SPDX-License-Identifier: MIT
#pragma once

// Hive files for the registry and About box tests: written into a temporary
// directory with exact mode bits, and named to the reader through
// LUMIVAR_MACHINE_HIVE.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace lumivar::test {

inline const QByteArray kHiveHeader = QByteArrayLiteral("Windows Registry Editor Version 5.00\n\n");

class HiveFixtures {
public:
    // Writes `text` as it stands (header included) with the given mode and
    // makes it the machine hive. Returns its path, or an empty text when the
    // file could not be written.
    QString use(const QByteArray &text, mode_t mode = 0644) {
        const QString path = mDir.filePath(QStringLiteral("hive%1.reg").arg(++mCount));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        file.close();
        if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
            return {};
        useFile(path);
        return path;
    }
    // Makes `path` the machine hive, whatever it names.
    static void useFile(const QString &path) {
        qputenv("LUMIVAR_MACHINE_HIVE", path.toLocal8Bit());
    }
    static void reset() { qunsetenv("LUMIVAR_MACHINE_HIVE"); }

    QString dir() const { return mDir.path(); }

private:
    QTemporaryDir mDir;
    int mCount = 0;
};

} // namespace lumivar::test
