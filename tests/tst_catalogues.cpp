// SPDX-License-Identifier: MIT
// The catalogues are read only from places the program trusts its files in,
// and only in a shape Qt's reader follows safely: anything else is passed
// over with one line on standard error, and the texts stay English. As a
// unit, and in the real program started from a copy of its build layout.
#include "testmain.h"

#include "app/catalogue.h"
#include "app/translations.h"
#include "filehelpers.h"
#include "stderrcapture.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using lumivar::test::readAll;
using lumivar::test::writeFile;

namespace {

const QString kBuilt = QStringLiteral(LUMIVAR_TRANSLATIONS_DIR);

// Reads the built file anew at each call, so a caller may change the bytes it gets without
// touching what the next one starts from.
QByteArray german() {
    return readAll(kBuilt + QStringLiteral("/lumivar_de.qm"));
}

// Where each block of a catalogue lies: its tag byte, the offset of its
// length field and of its first byte, and its length.
struct BlockAt {
    uchar tag;
    int lengthAt;
    int dataAt;
    int size;
};

// Walks the blocks that follow the 16 bytes of signature. A block's head is five bytes, a tag and
// a big-endian length, then come its data: a block at 16 with length 100 has lengthAt 17 and
// dataAt 21, and the next one starts at 121. The length is taken as it stands and not held against
// the file's size, so this is for intact catalogues; the rows below look up their offsets before
// they change a byte.
QList<BlockAt> blocksOf(const QByteArray &qm) {
    QList<BlockAt> out;
    int at = 16;
    while (qm.size() - at > 5) {
        const auto tag = uchar(qm.at(at));
        const auto size = int(qFromBigEndian<quint32>(qm.constData() + at + 1));
        // A zero tag or an empty block ends the walk; what was found up to there is returned.
        if (tag == 0 || size == 0)
            break;
        out.append({tag, at + 1, at + 5, size});
        at += 5 + size;
    }
    return out;
}

// The first block with this tag. Without one both offsets are -1 and the size is 0, and the
// callers use the offsets unchecked, so they count on the German catalogue having an index and a
// message block.
BlockAt block(const QByteArray &qm, uchar tag) {
    for (const BlockAt &b : blocksOf(qm)) {
        if (b.tag == tag)
            return b;
    }
    return {tag, -1, -1, 0};
}

constexpr uchar kHashes = 0x42;
constexpr uchar kMessages = 0x69;

// Overwrites four bytes in place, in the big-endian order of the file; the array does not grow, so
// `at` + 4 must lie within it. data() detaches the array first, so other copies of the same bytes
// stay as they were.
void put32(QByteArray &qm, int at, quint32 value) {
    qToBigEndian(value, qm.data() + at);
}

quint32 get32(const QByteArray &qm, int at) {
    return qFromBigEndian<quint32>(qm.constData() + at);
}

// Appends a block whose length field is right, behind the last block of an intact catalogue. A
// refusal can then come only from the tag or from the data in it, not from the framing.
QByteArray withBlock(QByteArray qm, uchar tag, const QByteArray &data) {
    QByteArray length(4, '\0');
    qToBigEndian(quint32(data.size()), length.data());
    return qm + char(tag) + length + data;
}

// What a row does to a catalogue's bytes.
using Damage = std::function<QByteArray(QByteArray)>;
// What a row does to the scratch directory that holds translations/ with a
// trusted copy of the German catalogue; false when it cannot be done here.
using Change = std::function<bool(const QString &scratch)>;

// Every text of a catalogue's source: context, source text and comment.
struct Entry {
    QByteArray context;
    QByteArray source;
    QByteArray comment;
};

// Goes through the XML once. The reader meets a context's name before its messages, so the last
// name read holds for every source that follows, and a comment belongs to the source read just
// before it. A file that cannot be opened gives an empty list, which the caller must check; an XML
// error ends the loop with the entries read so far.
QList<Entry> entriesOf(const QString &ts) {
    QFile file(ts);
    QList<Entry> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText().toUtf8();
        else if (xml.name() == u"source")
            out.append({context, xml.readElementText().toUtf8(), {}});
        else if (xml.name() == u"comment" && !out.isEmpty())
            out.last().comment = xml.readElementText().toUtf8();
    }
    return out;
}

// A directory only the user may write to, in the scratch directory, with
// German catalogue in it.
QString trustedCopy(const QString &scratch) {
    const QString dir = scratch + QStringLiteral("/translations");
    // The modes are set with chmod, which the umask does not affect, so each row starts from 0755
    // and 0644 and changes just the one thing it is about.
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0755);
    const QString file = dir + QStringLiteral("/lumivar_de.qm");
    writeFile(file, german());
    ::chmod(QFile::encodeName(file).constData(), 0644);
    return dir;
}

// Giving a file away takes root's rights, so the rows that use this ask for user id 0 first and
// otherwise report that they cannot be done.
bool chownToNobody(const QString &path) {
    return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

} // namespace

// Lets the two function types be columns of test data, fetched by type in the test. Their
// signatures differ, so they are two distinct types and each can be declared.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Change)

class CataloguesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each slot once per row of the _data slot named after it. The order goes from
    // the structure check alone, through loading from a directory, to the whole program as a
    // process.
    void installedCataloguesRead_data();
    void installedCataloguesRead();
    void damagedStructureRefused_data();
    void damagedStructureRefused();
    void randomDamageNeverCrashes_data();
    void randomDamageNeverCrashes();
    void onlyFromTrustedPlaces_data();
    void onlyFromTrustedPlaces();
    void programRunsInEnglish_data();
    void programRunsInEnglish();
};

void CataloguesTest::installedCataloguesRead_data() {
    QTest::addColumn<QString>("file");
    for (const QFileInfo &qm :
         QDir(kBuilt).entryInfoList({QStringLiteral("lumivar_*.qm")}, QDir::Files))
        QTest::newRow(qPrintable(qm.fileName())) << qm.filePath();
    // Qt's catalogues of the modules the program loads, in every language Qt has.
    const QDir qt(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const QFileInfo &qm : qt.entryInfoList(
             {QStringLiteral("qtbase_*.qm"), QStringLiteral("qtwebengine_*.qm")}, QDir::Files))
        QTest::newRow(qPrintable(qm.fileName())) << qm.filePath();
}

// Every catalogue the build and Qt install has the shape the check asks for:
// none of them is refused.
void CataloguesTest::installedCataloguesRead() {
    QFETCH(QString, file);
    const QByteArray bytes = readAll(file);
    // The structure check is asked directly first, so that a failure here shows its reason and not
    // merely that the load failed.
    QCOMPARE(catalogueStructureFault(bytes), QString());
    // Must be there before the load, or a line about a catalogue passed over would go by
    // unnoticed.
    lumivar::test::StderrCapture stderrText;
    Catalogue catalogue;
    // The name is cut at its first underscore, as a locale may have one of its own: qtbase_pt_BR
    // gives the catalogue "qtbase" and the locale "pt_BR".
    const QString name = QFileInfo(file).completeBaseName();
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    QVERIFY(catalogue.load(QLocale(name.mid(cut + 1)), name.left(cut), QFileInfo(file).path()));
    QCOMPARE(stderrText.text(), QString());
    // load() is given a locale, a name and a directory, not a file, so this makes sure it settled
    // on the file of this row and not on another one that also fits the language.
    QCOMPARE(catalogue.file(), file);
}

void CataloguesTest::damagedStructureRefused_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("refused");
    QTest::newRow("as built") << Damage([](QByteArray qm) { return qm; }) << false;
    QTest::newRow("no bytes") << Damage([](QByteArray) { return QByteArray(); }) << true;
    QTest::newRow("cut inside its signature")
        << Damage([](QByteArray qm) { return qm.left(10); }) << true;
    // Flipping one bit makes the byte differ from what it was, whatever that is; writing a fixed
    // value might not.
    QTest::newRow("another signature") << Damage([](QByteArray qm) {
        qm[3] = char(qm[3] ^ 1);
        return qm;
    }) << true;
    QTest::newRow("cut in half") << Damage([](QByteArray qm) { return qm.left(qm.size() / 2); })
                                 << true;
    // The block's data start at least 21 bytes into the file, so a length equal to the whole
    // file's size must end past it.
    QTest::newRow("a block longer than the file") << Damage([](QByteArray qm) {
        put32(qm, block(qm, kMessages).lengthAt, quint32(qm.size()));
        return qm;
    }) << true;
    // An index entry has eight bytes, and its last four are the message's offset from the start of
    // the message block; hence the + 4. The block's size plus 64 lies outside the block whatever
    // its size.
    QTest::newRow("an index entry past the messages") << Damage([](QByteArray qm) {
        put32(qm, block(qm, kHashes).dataAt + 4, quint32(block(qm, kMessages).size + 64));
        return qm;
    }) << true;
    // One byte further is still inside the message block, so a mere range check would let it pass;
    // the offset no longer falls on the start of a message.
    QTest::newRow("an index entry inside a message") << Damage([](QByteArray qm) {
        const int entry = block(qm, kHashes).dataAt + 4;
        put32(qm, entry, get32(qm, entry) + 1);
        return qm;
    }) << true;
    // First and last entry change places whole. Both still lead to real messages, so the order
    // alone is wrong, and Qt's binary search relies on that order.
    QTest::newRow("an index out of order") << Damage([](QByteArray qm) {
        const BlockAt hashes = block(qm, kHashes);
        const QByteArray first = qm.mid(hashes.dataAt, 8);
        const QByteArray last = qm.mid(hashes.dataAt + hashes.size - 8, 8);
        qm.replace(hashes.dataAt, 8, last);
        qm.replace(hashes.dataAt + hashes.size - 8, 8, first);
        return qm;
    }) << true;
    // The length field is lowered by the same four bytes that are removed, so the blocks behind
    // still line up. What is left is a size that is no multiple of eight: 80 would become 76.
    QTest::newRow("an index cut inside an entry") << Damage([](QByteArray qm) {
        const BlockAt hashes = block(qm, kHashes);
        put32(qm, hashes.lengthAt, quint32(hashes.size - 4));
        return qm.remove(hashes.dataAt + hashes.size - 4, 4);
    }) << true;
    // The first record of the first message is a text's tag and length.
    QTest::newRow("a text longer than its block") << Damage([](QByteArray qm) {
        put32(qm, block(qm, kMessages).dataAt + 1, 0x7fffffff);
        return qm;
    }) << true;
    // Read as a signed 32-bit number this is -2147483648, which a check for "too long" alone would
    // let through.
    QTest::newRow("a text of a negative length") << Damage([](QByteArray qm) {
        put32(qm, block(qm, kMessages).dataAt + 1, 0x80000000);
        return qm;
    }) << true;
    // Only the tag changes; the length behind it stays right, so the record could be stepped over
    // if its kind did not matter.
    QTest::newRow("a record of an unknown kind") << Damage([](QByteArray qm) {
        qm[block(qm, kMessages).dataAt] = char(0x44);
        return qm;
    }) << true;
    // The block's last byte is the end mark of its last message. With another value there, a
    // reader that goes from record to record has nothing to stop it at the end of the block.
    QTest::newRow("a message without its end") << Damage([](QByteArray qm) {
        const BlockAt messages = block(qm, kMessages);
        qm[messages.dataAt + messages.size - 1] = char(0x05);
        return qm;
    }) << true;
    // The length of 8 has to be given, as the data begin with zero bytes: made from the literal
    // alone, the array would end at the first of them and be empty.
    QTest::newRow("another catalogue to load with it") << Damage([](QByteArray qm) {
        return withBlock(qm, 0x96, QByteArray("\0\0\0\x04\0q\0t", 8));
    }) << true;
    QTest::newRow("a block twice")
        << Damage([](QByteArray qm) { return withBlock(qm, 0xa7, QByteArray("de")); }) << true;
    QTest::newRow("a table of contexts without buckets")
        << Damage([](QByteArray qm) { return withBlock(qm, 0x2f, QByteArray("\0\0", 2)); }) << true;
    // The same seven leading bytes as in the next row, but the name is announced with 7 characters
    // and 3 follow. The literal is in two pieces because the "f" of "frm" is a hex digit and would
    // otherwise be taken into the \x07 escape.
    QTest::newRow("a context's name past its block") << Damage([](QByteArray qm) {
        return withBlock(qm, 0x2f,
                         QByteArray("\0\x01\0\x01\0\0\x07"
                                    "frm",
                                    10));
    }) << true;
    // The counterpart that must pass: "frmMain" has the 7 characters announced, and its closing
    // zero makes 7 + 8 = 15 bytes. It keeps the check from refusing each table of contexts.
    QTest::newRow("a table of contexts as Qt writes it") << Damage([](QByteArray qm) {
        return withBlock(qm, 0x2f,
                         QByteArray("\0\x01\0\x01\0\0\x07"
                                    "frmMain\0",
                                    15));
    }) << false;
    // Qt steps over a tag it does not know by the block's length, so the check has to accept such
    // a block too.
    QTest::newRow("a block Qt does not know")
        << Damage([](QByteArray qm) { return withBlock(qm, 0x55, QByteArray("anything")); })
        << false;
}

// Each kind of damage that would send Qt's look-ups outside the file, or make
// it load what nobody checked, is found; the catalogue as built and what Qt
// writes or passes over are not refused.
void CataloguesTest::damagedStructureRefused() {
    QFETCH(Damage, damage);
    QFETCH(bool, refused);
    const QByteArray built = german();
    // The rows look for blocks by tag; a catalogue that is missing or unreadable is to fail here,
    // not in a row's arithmetic.
    QVERIFY(!blocksOf(built).isEmpty());
    const QString fault = catalogueStructureFault(damage(built));
    // A fault is expected exactly when the row says refused, so both a missed fault and a needless
    // one fail; in the second case the reason is printed.
    QVERIFY2(fault.isEmpty() != refused, qPrintable(fault));
}

void CataloguesTest::randomDamageNeverCrashes_data() {
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make a failing row repeatable by its name.
    for (quint32 seed = 1; seed <= 200; ++seed)
        QTest::addRow("60 bytes changed, seed %u", seed) << seed;
}

// A catalogue with 60 bytes changed anywhere is either passed over, or every
// text it has is looked up, with each text and with none, without a fault.
void CataloguesTest::randomDamageNeverCrashes() {
    QFETCH(quint32, seed);
    // Static, so the source file is parsed once and not again for each of the 200 rows.
    static const QList<Entry> entries =
        entriesOf(QStringLiteral(LUMIVAR_TS_DIR) + QStringLiteral("/lumivar_de.ts"));
    QVERIFY(!entries.isEmpty());
    QByteArray qm = german();
    QRandomGenerator random(seed);
    // A position may be drawn twice, or a byte get the value it had, so at most 60 bytes really
    // differ.
    for (int i = 0; i < 60; ++i)
        qm[int(random.bounded(qm.size()))] = char(random.bounded(256));

    QTemporaryDir scratch;
    const QString dir = trustedCopy(scratch.path());
    // The damaged bytes replace the good ones in a trusted place, so their content alone decides
    // whether the load succeeds.
    QVERIFY(writeFile(dir + QStringLiteral("/lumivar_de.qm"), qm));
    lumivar::test::StderrCapture stderrText;
    Catalogue catalogue;
    const bool loaded =
        catalogue.load(QLocale(QStringLiteral("de_DE")), QStringLiteral("lumivar"), dir);
    const QStringList said = stderrText.lines();
    // Holds the two outcomes together: a load that succeeds says nothing, one that is refused says
    // exactly one line.
    QCOMPARE(said.size(), loaded ? 0 : 1);
    if (!loaded)
        return;
    // The results are dropped, as damaged texts may be anything; the row passes if the process
    // survives. The three look-ups are the entry as it is, the entry without its comment and with
    // a count of 2, which brings in the choice of a plural form, and a source text with an "x"
    // added, meant to be found nowhere.
    for (const Entry &e : entries) {
        const QTranslator &t = catalogue.translator();
        (void)t.translate(e.context.constData(), e.source.constData(), e.comment.constData());
        (void)t.translate(e.context.constData(), e.source.constData(), nullptr, 2);
        (void)t.translate(e.context.constData(), QByteArray(e.source + 'x').constData());
    }
}

void CataloguesTest::onlyFromTrustedPlaces_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("loaded");
    // Makes a change that sets the mode of a path below the scratch directory; an empty `sub`
    // means the scratch directory itself. The pointer is kept in the closure, so it must be a
    // string literal or live as long as the rows.
    const auto chmodTo = [](const char *sub, mode_t mode) {
        return Change([sub, mode](const QString &scratch) {
            return ::chmod(QFile::encodeName(scratch + QLatin1String(sub)).constData(), mode) == 0;
        });
    };
    // Makes a change that puts altered bytes in the file while the directories around it stay as
    // trustedCopy() left them.
    const auto damaged = [](Damage how) {
        return Change([how](const QString &scratch) {
            return writeFile(scratch + QStringLiteral("/translations/lumivar_de.qm"),
                             how(german()));
        });
    };
    QTest::newRow("trusted") << Change([](const QString &) { return true; }) << true;
    // Mode 0757 gives the write right to others but not to the group, and 0775 in the next row the
    // reverse, so each row tests one of the two rights by itself.
    QTest::newRow("a directory others may write to") << chmodTo("/translations", 0757) << false;
    QTest::newRow("a directory its group may write to") << chmodTo("/translations", 0775) << false;
    // translations/ keeps its 0755 here. Whoever may write to the directory above could put
    // another one in its place, so the whole path counts.
    QTest::newRow("a directory above others may write to") << chmodTo("", 0777) << false;
    QTest::newRow("a file others may write to")
        << chmodTo("/translations/lumivar_de.qm", 0646) << false;
    QTest::newRow("a file its group may write to")
        << chmodTo("/translations/lumivar_de.qm", 0664) << false;
    // For a user other than root this returns false without trying, and the row is skipped.
    QTest::newRow("a file of another user") << Change([](const QString &scratch) {
        return ::geteuid() == 0 &&
               chownToNobody(scratch + QStringLiteral("/translations/lumivar_de.qm"));
    }) << false;
    QTest::newRow("a directory of another user") << Change([](const QString &scratch) {
        return ::geteuid() == 0 && chownToNobody(scratch + QStringLiteral("/translations"));
    }) << false;
    QTest::newRow("a link to a file in a directory others may write to")
        << Change([](const QString &scratch) {
               // The link lies in the trusted directory and the file keeps its mode; only the
               // directory the link leads to is open to others. The row fails if the link's own
               // place is all that is looked at.
               const QString open = scratch + QStringLiteral("/open");
               const QString file = scratch + QStringLiteral("/translations/lumivar_de.qm");
               return QDir().mkpath(open) &&
                      ::chmod(QFile::encodeName(open).constData(), 0777) == 0 &&
                      QFile::rename(file, open + QStringLiteral("/lumivar_de.qm")) &&
                      QFile::link(open + QStringLiteral("/lumivar_de.qm"), file);
           })
        << false;
    // Shows that a link is not refused for being one: here both the link and its target lie in the
    // trusted directory.
    QTest::newRow("a link to a trusted file") << Change([](const QString &scratch) {
        const QString file = scratch + QStringLiteral("/translations/lumivar_de.qm");
        return QFile::rename(file, scratch + QStringLiteral("/translations/real.qm")) &&
               QFile::link(scratch + QStringLiteral("/translations/real.qm"), file);
    }) << true;
    QTest::newRow("damaged bytes") << damaged([](QByteArray qm) {
        put32(qm, block(qm, kHashes).dataAt + 4, quint32(block(qm, kMessages).size + 64));
        return qm;
    }) << false;
    QTest::newRow("cut short") << damaged([](QByteArray qm) { return qm.left(qm.size() / 2); })
                               << false;
    // Opening a pipe for reading waits until somebody opens it for writing, which nobody does
    // here, so a loader that opened it in the plain way would hang the test.
    QTest::newRow("a pipe in its place") << Change([](const QString &scratch) {
        const QString file = scratch + QStringLiteral("/translations/lumivar_de.qm");
        return QFile::remove(file) && ::mkfifo(QFile::encodeName(file).constData(), 0644) == 0;
    }) << false;
    QTest::newRow("a directory in its place") << Change([](const QString &scratch) {
        const QString file = scratch + QStringLiteral("/translations/lumivar_de.qm");
        return QFile::remove(file) && QDir().mkdir(file);
    }) << false;
    // Mode 0200 takes the right to read from the owner too. Root reads the file all the same, so
    // the row cannot be done as root.
    QTest::newRow("a file the user may not read") << Change([](const QString &scratch) {
        return ::geteuid() != 0 &&
               ::chmod(QFile::encodeName(scratch + QStringLiteral("/translations/lumivar_de.qm"))
                           .constData(),
                       0200) == 0;
    }) << false;
}

// The German catalogue is taken from a trusted place only, and only whole;
// anything else leaves the texts English, with one line that names the file.
void CataloguesTest::onlyFromTrustedPlaces() {
    QFETCH(Change, change);
    QFETCH(bool, loaded);
    QTemporaryDir scratch;
    const QString dir = trustedCopy(scratch.path());
    if (!change(scratch.path()))
        QSKIP("this row needs another user than this one (root, or not root)");
    // Begun after the change and before the catalogue is looked for, so the lines counted below
    // come from the loading.
    lumivar::test::StderrCapture stderrText;
    {
        // The scope ends this object before the captured lines are read, so anything said on its
        // way out is counted as well.
        const ProgramTranslations translations(QLocale(QStringLiteral("de_DE")), dir);
        QCOMPARE(translations.file().isEmpty(), !loaded);
        // Asks for a real text, as a file name alone would not show that the catalogue is in use.
        QCOMPARE(QCoreApplication::translate("frmMain", "&File"),
                 loaded ? QStringLiteral("&Datei") : QStringLiteral("&File"));
    }
    const QStringList said = stderrText.lines();
    if (loaded) {
        QCOMPARE(said, QStringList());
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(QStringLiteral("lumivar: catalogue ") + dir +
                                         QStringLiteral("/lumivar_de.qm passed over: ")),
                 qPrintable(said.first()));
    }
    ::chmod(QFile::encodeName(scratch.path()).constData(), 0700);
}

void CataloguesTest::programRunsInEnglish_data() {
    QTest::addColumn<QString>("catalogue"); // what is wrong with it
    QTest::addColumn<QStringList>("arguments");
    // Two faults, each with --help and with a full start, make four rows.
    for (const char *wrong : {"damaged", "in a directory others may write to"}) {
        QTest::addRow("--help, %s", wrong) << wrong << QStringList{QStringLiteral("--help")};
        QTest::addRow("start, %s", wrong) << wrong << QStringList();
    }
}

// The real program, run from a copy of its build layout whose German
// catalogue is damaged or lies where others may write: it answers and starts
// in English, says so in one line, and ends when asked.
void CataloguesTest::programRunsInEnglish() {
    QFETCH(QString, catalogue);
    QFETCH(QStringList, arguments);
    QTemporaryDir scratch;
    // The copy keeps the name of the directory the executable was built in, and the libraries are
    // linked in beside it, not copied, so paths relative to the program lead to the same things as
    // in the build.
    const QString built = QFileInfo(QStringLiteral(LUMIVAR_EXECUTABLE)).absolutePath();
    const QString root = scratch.path();
    // The program finds its libraries and catalogues from its own directory.
    const QString bin = root + QLatin1Char('/') + QFileInfo(built).fileName();
    QVERIFY(QDir().mkpath(bin));
    const QString exe = bin + QStringLiteral("/lumivar");
    QVERIFY(QFile::copy(QStringLiteral(LUMIVAR_EXECUTABLE), exe));
    QVERIFY(QFile::link(QDir(built).absoluteFilePath(QStringLiteral("../lib")),
                        root + QStringLiteral("/lib")));
    // Asked of the program's own function, so the test puts the catalogue where the program will
    // look for it.
    const QString dir = translationsDirectoryBeside(bin);
    QVERIFY(QDir().mkpath(dir));
    // The catalogue is written and the mode changed below; this makes sure that happens in the
    // scratch directory and not in the build's own.
    QVERIFY(dir.startsWith(root));
    QByteArray qm = german();
    if (catalogue == QLatin1String("damaged")) {
        // Every message's translation of a negative length: a look-up that
        // follows it reads 2 GiB before the file.
        const BlockAt hashes = block(qm, kHashes);
        const BlockAt messages = block(qm, kMessages);
        // Steps from one entry's offset field to the next, eight bytes at a time, and turns each
        // offset into a position in the file. The length is changed only where the message begins
        // with a record of tag 3.
        for (int at = hashes.dataAt + 4; at < hashes.dataAt + hashes.size; at += 8) {
            const int message = messages.dataAt + int(get32(qm, at));
            if (qm.at(message) == 3)
                put32(qm, message + 1, 0x80000000);
        }
    } else {
        // The bytes stay whole in this case, so the directory's mode is the only ground for
        // passing the catalogue over.
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0777) == 0);
    }
    const QString file = dir + QStringLiteral("/lumivar_de.qm");
    QVERIFY(writeFile(file, qm));

    QProcess lumivar;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANGUAGE can outrank the other two variables, so one left from the tester's session could
    // ask for another language than German, and the catalogue would not be tried.
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    // Makes the program report the steps of its start on standard error, among them the
    // "main-shown" that is waited for below.
    env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    lumivar.setProcessEnvironment(env);
    lumivar.start(exe, arguments);
    QVERIFY(lumivar.waitForStarted(60000));
    QByteArray error;
    if (arguments.isEmpty()) {
        // The condition is evaluated again and again and each time adds what has arrived since, so
        // a word split over two reads is still found. It also ends when the program does, so an
        // early exit need not wait out the two minutes; the check after it tells the two cases
        // apart.
        QTRY_VERIFY_WITH_TIMEOUT((error += lumivar.readAllStandardError()).contains("main-shown") ||
                                     lumivar.state() == QProcess::NotRunning,
                                 120000);
        QVERIFY2(error.contains("main-shown"), error.constData());
        ::kill(static_cast<pid_t>(lumivar.processId()), SIGTERM);
    }
    QVERIFY(lumivar.waitForFinished(60000));
    // SIGTERM must be handled by the program: a process ended by the signal itself would count as
    // a crash exit.
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumivar.exitCode(), 0);
    // Picks up what was written after the last read; for --help this is the first read.
    error += lumivar.readAllStandardError();
    if (arguments == QStringList{QStringLiteral("--help")})
        QVERIFY2(lumivar.readAllStandardOutput().contains("show this help and exit"),
                 "the help is not English");
    // The lines of the startup trace and Qt's remarks about standard paths are expected and left
    // out. What remains must be the one line about the catalogue, so another warning fails the
    // test as well.
    QStringList said;
    for (const QByteArray &line : error.split('\n')) {
        if (!line.isEmpty() && !line.startsWith("lumivar-startup ") &&
            !line.startsWith("QStandardPaths: "))
            said << QString::fromLocal8Bit(line);
    }
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().startsWith(QStringLiteral("lumivar: catalogue ") + file +
                                     QStringLiteral(" passed over: ")),
             qPrintable(said.first()));
    ::chmod(QFile::encodeName(dir).constData(), 0755);
}

LUMIVAR_TEST_MAIN(CataloguesTest)
#include "tst_catalogues.moc"
