// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The reader of hive files in the registry editor's export format (see
// registry.h for the format). A parsed hive keeps the file's text and answers
// each question by reading it through once, so that the memory it takes stays
// that of the file whatever its keys look like: nothing is stored per key or
// per level of a key.
namespace platform {

struct HiveValue {
    quint32 type = 0;
    QByteArray data;
};

// Keyed by the case-folded value name ("" is the default value).
using HiveValues = QHash<QString, HiveValue>;

// Far beyond any real export; a larger file is answered as one that is no
// export without being read.
constexpr qint64 kLargestHive = 16 * 1024 * 1024;

class LUMIVAR_CORE_EXPORT Hive {
public:
    // Key paths are case-folded and relative to HKEY_LOCAL_MACHINE, levels
    // joined by "\"; the root itself is the empty path. A key exists when a
    // section header names it or a key below it.
    bool hasKey(QStringView path) const;

    // The key's values, every section of that key read in file order.
    HiveValues values(QStringView path) const;

private:
    friend std::optional<Hive> parseHive(const QByteArray &bytes);
    friend class HiveLines;

    QByteArray mUtf8;     // the file, when it is UTF-8 text
    qsizetype mStart = 0; // first byte after the byte order mark
    QString mWide;        // the decoded file, when it is UTF-16
    bool mIsWide = false;
};

// The hive in `bytes`, or nullopt when they are not a registry export: no
// header line, text that is not valid in its encoding (UTF-16 with a byte
// order mark), or more than kLargestHive bytes.
LUMIVAR_CORE_EXPORT std::optional<Hive> parseHive(const QByteArray &bytes);

} // namespace platform
