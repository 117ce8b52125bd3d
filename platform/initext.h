// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The INI text form of the settings file, read and written exactly as
// QSettings' IniFormat reads and writes it: QSettings wrote the files of
// earlier versions, and other tools read and write the same file with it.
namespace platform {

// The text of a settings file as read, one buffer, with what is changed laid
// over it: what is not changed is written back byte for byte as it was read
// (other sections, comments, values of other kinds, lines that are no entry
// at all). Only the lines of the key groups looked up or stored are indexed,
// when one of them is first looked up: a file of any size costs its own bytes
// and what the program's own keys cost, and frees as one buffer.
class LUMIVAR_CORE_EXPORT IniText {
public:
    // The file's contents, or nullopt with `why` set when QSettings itself
    // cannot read them: a section header without its closing bracket (the
    // keys after it belong to no section one can tell), or binary data (a
    // line that is neither a header, an entry nor a comment and holds control
    // characters). Anything else QSettings reads is read here: a line without
    // "=" is skipped by both and kept as it stands. The bytes are kept as
    // they are, shared with the caller's.
    static std::optional<IniText> parse(const QByteArray &bytes, QString *why = nullptr);

    // The text QSettings reads for the key of the section; nullopt when there
    // is none, or when what is stored is not a single text (a list, or a
    // typed value such as @ByteArray(...) or @Variant(...)).
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Stores the text under the key, in the form QSettings writes it: each
    // existing entry of the key (in the section, or as a "Section\key" of
    // another) is replaced where it stands; when the section itself holds
    // none, a new one goes after the section's last entry, a new section at
    // the end of the file. Returns false, changing nothing, when every entry
    // of the key already reads as the text and one of them is in the section.
    bool setValue(const QString &section, const QString &key, const QString &text);

    // The text as it now stands: the parts of the file as read and the
    // changed parts between them, in order (views into this object).
    QList<QByteArrayView> segments() const;
    QByteArray toBytes() const;

    // An entry as QSettings writes it: the escaped key, "=", the escaped text.
    static QByteArray entry(const QString &key, const QString &text);

private:
    enum class Kind { Other, Section, Entry };
    // A span of the file as read (begin, end), or bytes of our own in its
    // place; the file between pieces stands as read.
    struct Piece {
        Kind kind = Kind::Other;
        qsizetype begin = 0;
        qsizetype end = 0;
        QByteArray own;    // when not null: the piece's bytes instead of the span
        QString group;     // the section's prefix as QSettings keys it ("Settings/")
        QString path;      // Entry: the full key ("Settings/ViewMode")
        qsizetype eq = -1; // Entry: where "=" is, from the piece's start
    };
    QByteArrayView data() const;
    QByteArrayView bytesOf(const Piece &piece) const;
    QByteArrayView lineOf(const Piece &piece) const;
    void index(const QString &path) const;
    void indexSection(qsizetype s, const QString &group, const QString &part,
                      QList<Piece> &found) const;
    void addIndexed(const QList<Piece> &found) const;
    QList<qsizetype> entriesOf(const QString &path) const;
    qsizetype entryRead(const QString &path) const;
    void insertPiece(qsizetype at, const Piece &piece);
    void insertAfterLine(qsizetype piece, const QByteArray &line, const QString &path);
    QByteArray leadBeforeSection(const QByteArray &eol) const;
    void appendSection(const QString &section, const QString &group, const QString &path,
                       const QByteArray &line);
    QByteArray closeLastLine(const std::function<QByteArray(QByteArrayView)> &next);
    QByteArray lastBytes(qsizetype count) const;
    qsizetype size() const;

    QByteArray mBytes;  // as read, byte order mark included
    qsizetype mBom = 0; // its size
    QByteArray mTail;   // a line end after a section added at the end
    // The file's last line, when it ends the file: where it begins (in
    // data()), and its "=" from there (-1: none).
    qsizetype mLastLine = -1;
    qsizetype mLastEq = -1;
    // Where each section header's line begins: four bytes a section (the
    // store reads no file of 4 GiB), its prefix read again when indexed.
    QList<quint32> mSections;
    // The pieces of the key groups indexed so far (by the first part of a
    // key: "Settings" for "Settings/ViewMode"), in file order, and where each
    // key's entries are among them.
    mutable QList<Piece> mPieces;
    mutable QSet<QString> mIndexed;
    mutable QHash<QString, QList<qsizetype>> mEntries;
};

} // namespace platform
