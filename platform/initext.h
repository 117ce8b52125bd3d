// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The INI text form of the settings file, read and written exactly as
// QSettings' IniFormat reads and writes it: QSettings wrote the files of
// earlier versions, and other tools read and write the same file with it.
namespace platform {

// The text of a settings file, piece by piece: what is not changed is written
// back byte for byte as it was read (other sections, comments, values of
// other kinds, lines that are no entry at all).
class LUMIVAR_CORE_EXPORT IniText {
public:
    // The file's contents, or nullopt with `why` set when QSettings itself
    // cannot read them: a section header without its closing bracket (the
    // keys after it belong to no section one can tell), or binary data (a
    // line that is neither a header, an entry nor a comment and holds control
    // characters). Anything else QSettings reads is read here: a line without
    // "=" is skipped by both and kept as it stands.
    static std::optional<IniText> parse(const QByteArray &bytes, QString *why = nullptr);

    // The text QSettings reads for the key of the section; nullopt when there
    // is none, or when what is stored is not a single text (a list, or a
    // typed value such as @ByteArray(...) or @Variant(...)).
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Stores the text under the key, in the form QSettings writes it: each
    // existing entry of the key (in the section, or as a "Section\key" of
    // another) is replaced where it stands; when the section itself holds
    // none, a new one goes after the section's last entry, a new section at
    // the end of the file.
    void setValue(const QString &section, const QString &key, const QString &text);

    QByteArray toBytes() const;

    // An entry as QSettings writes it: the escaped key, "=", the escaped text.
    static QByteArray entry(const QString &key, const QString &text);

private:
    enum class Kind { Other, Section, Entry };
    // A span of the file as read (begin, end), or bytes of our own.
    struct Piece {
        Kind kind = Kind::Other;
        qsizetype begin = 0;
        qsizetype end = 0;
        QByteArray own;    // when not null: the piece's bytes instead of the span
        QString group;     // the section's prefix as QSettings keys it ("Settings/")
        QString path;      // Entry: the full key ("Settings/ViewMode")
        qsizetype eq = -1; // Entry: where "=" is, from the piece's start
    };
    QByteArrayView bytesOf(const Piece &piece) const;
    QList<qsizetype> entriesOf(const QString &path) const;
    qsizetype entryRead(const QString &path) const;
    void insertPiece(qsizetype at, const Piece &piece);
    void insertAfterLine(qsizetype piece, const QByteArray &line, const QString &path);
    bool closeLastLine(const QByteArray &next, const QByteArray &closedNext);

    QByteArray mData; // as read, without a byte order mark
    QByteArray mBom;
    QByteArray mTail;         // a line end after a section added at the end
    qsizetype mLastLine = -1; // where the file's last line begins, when it ends the file
    QList<Piece> mPieces;
    // Where each key's entries are, in file order: made at the first look-up
    // (the main window looks one up at every paint, in files of any size),
    // kept up to date as pieces are inserted.
    mutable QHash<QString, QList<qsizetype>> mEntries;
    mutable bool mIndexed = false;
};

} // namespace platform
