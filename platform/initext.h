// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The INI text form of the settings file, as QSettings reads and writes it.
namespace platform {

// The text of a settings file, line by line: what is not changed is written
// back as it was read (other sections, comments, values of other kinds).
class LUMIVAR_CORE_EXPORT SettingsText {
public:
    // The file's contents, or nullopt when they cannot be parsed: bytes that
    // are not UTF-8 text (a NUL included), a section header without its
    // closing bracket, or a line that is neither a comment, a header nor
    // key=value.
    static std::optional<SettingsText> parse(const QByteArray &bytes);

    // The text stored under the key; nullopt when there is none, or when the
    // value is not a single text (a list, or a typed @-value).
    std::optional<QString> value(const QString &section, const QString &key) const;

    void setValue(const QString &section, const QString &key, const QString &text);

    QByteArray toBytes() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind = Kind::Other;
        QString text; // the line as read or written
        QString name; // Section: its name; Entry: its key, both unescaped
        QString section;
    };
    QList<Line> mLines;
};

} // namespace platform
