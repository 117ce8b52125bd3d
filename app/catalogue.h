// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

// Why Qt could not read `data` safely as a catalogue (a .qm file): empty when
// it can. Qt's reader trusts the offsets and lengths inside a catalogue, and
// one with a few bytes changed sends its look-ups outside the file; so every
// offset and length a look-up follows is checked against the block it lies
// in: the blocks themselves, the index of messages, each message's records
// (which must end where their message ends), and the table of contexts. A
// catalogue that names other catalogues to be loaded with it is refused too:
// Qt would load those unchecked.
QString catalogueStructureFault(QByteArrayView data);

// The files Qt's QTranslator::load() would try, in its order, for the
// catalogue `name` in the user's languages: <name>_<language>.qm in
// `directory` for each of the locale's interface languages (and its
// lower-case form), then each with its region and script cut off.
QStringList catalogueCandidates(const QLocale &locale, const QString &name,
                                const QString &directory);

// One catalogue, read whole from a place the program trusts its files in
// (platform::untrustedFileReason()) and checked before Qt reads a text of it.
// The first of the candidates that exists is the catalogue; one that is
// refused or cannot be read is passed over with one line on standard error
// naming it and why, and the texts it would translate stay English.
class Catalogue {
public:
    Catalogue() = default;
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    // True when a catalogue was read and checked; the translator then holds it.
    bool load(const QLocale &locale, const QString &name, const QString &directory);

    QTranslator &translator() { return mTranslator; }
    const QTranslator &translator() const { return mTranslator; }
    // The file the catalogue was read from; empty when none was.
    QString file() const { return mFile; }

private:
    // The translator reads its texts from these bytes as long as it lives.
    QByteArray mData;
    QTranslator mTranslator;
    QString mFile;
};
