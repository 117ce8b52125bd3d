// SPDX-License-Identifier: MIT
// The settings file against QSettings, which wrote the files of earlier
// versions and which other tools use on the same file: whatever it reads, the
// store reads the same; what the store writes, it reads back the same.
#include "filehelpers.h"
#include "stderrcapture.h"
#include "testmain.h"

#include "platform/settings.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>

#include <iterator>
#include <optional>

using platform::IniText;
using tk::GetSetting;

namespace {

const QString kApp = QStringLiteral("Lumivar");
const QString kSection = QStringLiteral("Settings");

QString confPath() {
    return platform::settingsFilePath(kApp);
}

using lumivar::test::readAll;
using lumivar::test::writeFile;

// QSettings keeps the files it has read in a cache of its own that it trusts
// while a file's size and time stay the same: each reading gets a file of its
// own name.
QString freshCopy(const QByteArray &bytes) {
    QTemporaryFile file(lumivar::test::home().filePath(QStringLiteral("oracle-XXXXXX.conf")));
    file.setAutoRemove(false);
    if (!file.open() || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// Every key QSettings finds under [Settings] (deep ones too), with what it
// reads: the text, or null for a value of another type.
QMap<QString, QString> qsettingsKeys(const QByteArray &bytes, QSettings::Status *status = nullptr) {
    QSettings s(freshCopy(bytes), QSettings::IniFormat);
    QMap<QString, QString> out;
    // QSettings parses a section when a key under it is looked up, and all
    // of them for a list of every key (or a write); only then does it see a
    // "Settings\X" of another section. What it holds then is what it keeps.
    (void)s.allKeys();
    s.beginGroup(kSection);
    for (const QString &key : s.allKeys()) {
        if (key.isEmpty()) {
            out.insert(key, QString()); // listed, but QSettings gives no value for it
            continue;
        }
        const QVariant v = s.value(key);
        out.insert(key, v.typeId() == QMetaType::QString ? v.toString() : QString());
    }
    s.endGroup();
    if (status)
        *status = s.status();
    return out;
}

// A key QSettings lists but looks up as another (it drops empty groups and
// a "/" at either end): what it reads for it is that other key's value.
bool aliasOfAnother(const QString &key) {
    return key.startsWith(u'/') || key.endsWith(u'/') || key.contains(QLatin1String("//"));
}

// Every key QSettings finds in the whole file, with what it reads: the text,
// or null for a value of another type.
QMap<QString, QString> qsettingsAllKeys(const QByteArray &bytes) {
    QSettings s(freshCopy(bytes), QSettings::IniFormat);
    QMap<QString, QString> out;
    for (const QString &key : s.allKeys()) {
        if (key.isEmpty() || aliasOfAnother(key))
            continue; // listed, but QSettings gives no value of its own for it
        const QVariant v = s.value(key);
        out.insert(key, v.typeId() == QMetaType::QString ? v.toString() : QString());
    }
    return out;
}

// The five values the main window stores at its close, each a new text.
const QList<std::pair<QString, QString>> kWindowValues{
    {QStringLiteral("MainLeft"), QStringLiteral("101")},
    {QStringLiteral("MainTop"), QStringLiteral("102")},
    {QStringLiteral("MainWidth"), QStringLiteral("103")},
    {QStringLiteral("MainHeight"), QStringLiteral("104")},
    {QStringLiteral("ViewMode"), QStringLiteral("2")}};

// What is wrong after the window's values were stored into `before`: one of
// them not read back as stored, or a key of another program lost, changed or
// added. Empty when all is well.
QString windowStoreFault(const QByteArray &before, const QByteArray &after) {
    const QMap<QString, QString> old = qsettingsAllKeys(before);
    QMap<QString, QString> expected = old;
    for (const auto &[key, text] : kWindowValues)
        expected.insert(kSection + u'/' + key, text);
    const QMap<QString, QString> now = qsettingsAllKeys(after);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!now.contains(it.key()))
            return QStringLiteral("%1 is gone").arg(it.key());
        if (now.value(it.key()) != it.value())
            return QStringLiteral("%1 reads '%2', not '%3'")
                .arg(it.key(), now.value(it.key()), it.value());
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!expected.contains(it.key()))
            return QStringLiteral("%1 was added").arg(it.key());
    }
    return QString();
}

QString show(const QString &text) {
    QString out;
    for (QChar c : text)
        out += c.unicode() < 0x20 || c.unicode() > 0x7e
                   ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                   : QString(c);
    return out;
}

} // namespace

class TestSettingsIni : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filesReadAsQSettingsReadsThem_data();
    void filesReadAsQSettingsReadsThem();
    void windowStoreAsQSettingsReadsIt_data();
    void windowStoreAsQSettingsReadsIt();
    void randomFilesAsQSettingsReadsThem_data();
    void randomFilesAsQSettingsReadsThem();
    void otherKeysLookedUpAfterAStore_data();
    void otherKeysLookedUpAfterAStore();
    void valuesWrittenAsQSettingsWritesThem_data();
    void valuesWrittenAsQSettingsWritesThem();

private:
    std::optional<tk::Application> mOwner;
};

void TestSettingsIni::init() {
    QDir(QFileInfo(confPath()).absolutePath()).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(confPath()).absolutePath()));
    mOwner.emplace();
}

void TestSettingsIni::cleanup() {
    mOwner.reset();
}

// A hand-written file, read by QSettings and by the store: the same keys
// under [Settings] with the same texts. Then the store saves two values into
// it: QSettings reads every other key as before and the two as saved, and
// what the store did not change is there byte for byte. Only what QSettings
// cannot read is set aside.
void TestSettingsIni::filesReadAsQSettingsReadsThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("probe"); // keys to look up beyond QSettings' own
    QTest::addColumn<bool>("setAside");
    const QStringList plain{QStringLiteral("ViewMode"), QStringLiteral("MainLeft"),
                            QStringLiteral("Foo")};
    const auto row = [&](const char *name, const QByteArray &bytes, bool setAside = false) {
        QTest::newRow(name) << bytes << plain << setAside;
    };
    // What QSettings reads, with every key.
    row("a comment after a header", "[Settings] ; comment\nViewMode=2\nMainLeft=5\n");
    row("a line without =", "[Settings]\nViewMode=2\nsome words\nMainLeft=5\n");
    row("an empty key", "[Settings]\nViewMode=2\n=3\nMainLeft=5\n");
    row("a quoted value over two lines", "[Settings]\nFoo=\"a\nb\"\nViewMode=2\n");
    row("a backslash line continuation", "[Settings]\nFoo=a\\\nb\nViewMode=2\n");
    row("line ends of CR only", "[Settings]\rViewMode=2\rMainLeft=5\r");
    row("a Latin-1 byte in a comment", "; caf\xe9\n[Settings]\nViewMode=2\n");
    row("a Latin-1 byte in a foreign value",
        "[Settings]\nFoo=caf\xe9\nBar=\xe9t\xe9\nViewMode=2\n");
    row("text after a header's bracket", "[Settings]x\nViewMode=2\n");
    row("a NUL byte in a foreign value", QByteArray("[Settings]\nFoo=a\0b\nViewMode=2\n", 29));
    row("an overlong UTF-8 sequence", "[Settings]\nFoo=\xc0\xaf\nViewMode=2\n");
    row("blanks inside a header's brackets", "[ Settings ]\nViewMode=2\n");
    row("a value beginning with a single @", "[Settings]\nMainLeft=@5\nViewMode=@\n");
    // The forms QSettings itself writes and reads.
    row("a list", "[Settings]\nFoo=1, 2\nViewMode=\"1, 2\"\nMainLeft=a, \"b\"\n");
    row("a byte array", "[Settings]\nFoo=@ByteArray(abc)\nViewMode=@ByteArray()\n");
    row("a variant, and a list ending in an empty text",
        "[Settings]\nFoo=@Variant(\\0\\0\\0\\xf\\0\\x38\\xce\\xf8)\nViewMode=@Invalid()\n"
        "MainLeft=a, b c, \n");
    row("typed values and look-alikes",
        "[Settings]\nFoo=@Rect(1 2 3 4)\nBar=@Rect(1 2)\nBaz=@Size(1 2)\nQux=@Point(1)\n"
        "ViewMode=@String(2)\nMainLeft=@@x\n");
    row("deep groups", "[Settings]\nSub\\Deeper\\Key=1\nViewMode=2\n[Settings\\Other]\nKey=3\n");
    row("the top level and a section named General",
        "ViewMode=7\n[General]\nFoo=1\n[%General]\nFoo=2\n[Settings]\nViewMode=2\n");
    row("line ends of CR LF", "[Settings]\r\nViewMode=2\r\nMainLeft=5\r\n");
    row("a byte order mark", "\xef\xbb\xbf[Settings]\nViewMode=2\n");
    row("no final line end", "[Settings]\nViewMode=2\nMainLeft=5");
    row("an empty file", "");
    row("blanks, tabs and other spaces around values",
        "[Settings]\n  ViewMode  =  \t 2 \t \nFoo=\xc2\xa0x\xe3\x80\x80\nMainLeft=\" 5 \"\n");
    row("escapes", "[Settings]\nFoo=\\x01ctl\\101\\q\\\"\\t\nViewMode=\"a;b\" ; comment\n"
                   "MainLeft=1;2\n");
    row("percent-escaped keys", "[Settings]\nView%4Dode=2\nMain%U004Ceft=5\nK%C3%A9y=1\n");
    row("a key read twice, and its section twice",
        "[Settings]\nViewMode=1\nViewMode=2\n[Other]\nViewMode=4\n[Settings]\nMainLeft=5\n");
    // What is added after such a last line must not become part of it.
    row("a last line open in quotes", "[Settings]\nViewMode=2\nFoo=\"open\nstill open");
    row("a last line open in quotes, after line ends", "[Other]\nFoo=\"open\n\n");
    row("a last line carried on by a backslash", "[Other]\nFoo=a\\");
    row("a last line carried on over its line end", "[Settings]\nFoo=a\\\n");
    row("a last line carried on over a line end of another kind", "[Other]\rFoo=a\\\n");
    row("a last line carried on by a backslash and a CR", "[Settings]\nFoo=1\nx=\"a\"\\\r");
    // A backslash and an LF in a file of CR or CR LF line ends: the file's own
    // line end after it is read into the escape, and a blank into the value.
    row("a quoted last line carried on over an LF, CR LF file", "[Other]\r\nk=\"x\"\\\n");
    row("a quoted last line carried on over an LF, CR file", "[Other]\rk=\"x\"\\\n");
    row("a list's last line carried on over an LF, CR LF file", "[Other]\r\nk=a, b\\\n");
    row("an empty key's last line carried on over an LF, CR file", "[Settings]\r=\"\"\\\n");
    row("the section's quoted last line carried on over an LF, CR LF file",
        "[Settings]\r\nFoo=1\r\nBar=\"x\"\\\n");
    row("the section's quoted last line carried on over an LF, CR file",
        "[Settings]\rFoo=1\rBar=\"x\"\\\n");
    // After a byte order mark, QSettings reads the blanks at the start of
    // the first line into its key.
    row("a byte order mark and a blank before the first key",
        "\xef\xbb\xbf MainLeft=5\n[Settings]\nViewMode=2\n");
    row("a byte order mark and blanks before a key of the section",
        "\xef\xbb\xbf \tSettings\\MainLeft=5\nSettings\\ViewMode=2\n");
    row("sections differing in case", "[settings]\nViewMode=9\n[Settings]\nViewMode=2\n");
    // Which of several entries of a key QSettings reads: the one in the
    // section of the greatest name, the last of that section's entries.
    row("the section's key over the top level's before it",
        "[General]\nSettings\\ViewMode=2\n[Settings]\nViewMode=1\n");
    row("the section's key over the top level's after it",
        "[Settings]\nViewMode=1\n[General]\nSettings\\ViewMode=2\nSettings\\MainLeft=5\n");
    row("a top-level key of the section alone", "Settings\\ViewMode=2\n[Settings]\nFoo=1\n");
    row("the last of several sections over the top level's",
        "[Settings]\nViewMode=1\n[General]\nSettings\\ViewMode=2\n[Settings]\nViewMode=3\n"
        "[General]\nSettings\\ViewMode=4\n");
    row("a section named General is no top level",
        "[Settings]\nViewMode=1\n[%General]\nSettings\\ViewMode=2\n[%General]\nFoo=4\n");
    row("a deeper section over the section's deep key",
        "[Settings\\Sub]\nK=1\n[Settings]\nSub\\K=2\nViewMode=2\n[Settings]\nSub\\K=3\n");
    // What QSettings cannot read: set aside whole.
    row("a header without its closing bracket", "[Settings]\nViewMode=3\nMainLeft=2000\n[Other\n",
        true);
    QByteArray binary("\0\x01\x02PK\x03\x04[Settings]\nViewMode=3\n", 26);
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919 + 13) % 256));
    row("binary data", binary, true);
}

void TestSettingsIni::filesReadAsQSettingsReadsThem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, probe);
    QFETCH(bool, setAside);

    QSettings::Status status = QSettings::NoError;
    const QMap<QString, QString> theirs = qsettingsKeys(bytes, &status);
    const std::optional<IniText> ours = IniText::parse(bytes);
    QCOMPARE(!ours.has_value(), setAside);
    if (setAside) {
        // Only what QSettings itself finds fault with.
        QCOMPARE(status, QSettings::FormatError);
    } else {
        QStringList keys = theirs.keys();
        for (const QString &key : probe) {
            if (!keys.contains(key))
                keys.append(key);
        }
        for (const QString &key : keys) {
            if (key.isEmpty())
                continue; // QSettings lists an empty key but gives no value for it
            const std::optional<QString> mine = ours->value(kSection, key);
            const QString expected = theirs.value(key);
            QVERIFY2(mine.has_value() == !expected.isNull(), qPrintable(key));
            if (mine)
                QVERIFY2(*mine == expected,
                         qPrintable(QStringLiteral("%1: ours '%2', QSettings '%3'")
                                        .arg(key, show(*mine), show(expected))));
        }
        // Through the store as the program reads it.
        QVERIFY(writeFile(confPath(), bytes));
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("default")),
                 theirs.contains(QStringLiteral("ViewMode")) &&
                         !theirs.value(QStringLiteral("ViewMode")).isNull()
                     ? theirs.value(QStringLiteral("ViewMode"))
                     : QStringLiteral("default"));
    }

    // A store into it.
    QVERIFY(writeFile(confPath(), bytes));
    lumivar::test::StderrCapture err;
    QVERIFY(tk::SaveSettings(kApp, kSection,
                             {{QStringLiteral("MainTop"), QStringLiteral("1200")},
                              {QStringLiteral("ViewMode"), QStringLiteral("3")}}));
    const QStringList lines = err.lines();
    const QByteArray after = readAll(confPath());
    QSettings::Status afterStatus = QSettings::NoError;
    const QMap<QString, QString> reread = qsettingsKeys(after, &afterStatus);
    QCOMPARE(reread.value(QStringLiteral("MainTop")), QStringLiteral("1200"));
    QCOMPARE(reread.value(QStringLiteral("ViewMode")), QStringLiteral("3"));
    if (setAside) {
        QCOMPARE(readAll(confPath() + QStringLiteral(".corrupt")), bytes);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(reread.size(), 2);
        return;
    }
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
    QVERIFY(!QFileInfo::exists(confPath() + QStringLiteral(".corrupt")));
    QCOMPARE(afterStatus, status); // nothing QSettings finds fault with is added
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
        if (it.key() != QLatin1String("MainTop") && it.key() != QLatin1String("ViewMode"))
            QVERIFY2(reread.contains(it.key()) && reread.value(it.key()) == it.value(),
                     qPrintable(it.key()));
    }
    QSet<QString> keys(theirs.keyBegin(), theirs.keyEnd());
    keys << QStringLiteral("MainTop") << QStringLiteral("ViewMode");
    QCOMPARE(QSet<QString>(reread.keyBegin(), reread.keyEnd()), keys);
    // Lines the store did not change are there as they stood: every line of
    // the old file that holds neither key.
    for (const QByteArray &line : bytes.split('\n')) {
        const QMap<QString, QString> alone = qsettingsKeys("[Settings]\n" + line);
        const QMap<QString, QString> top = qsettingsKeys(line);
        if (!alone.contains(QStringLiteral("MainTop")) &&
            !alone.contains(QStringLiteral("ViewMode")) &&
            !top.contains(QStringLiteral("MainTop")) && !top.contains(QStringLiteral("ViewMode")))
            QVERIFY2(after.contains(line), line.constData());
    }
}

// The window's five values stored at once into a file that holds some of
// them already, in [Settings] or as Settings\X keys of the top level, among
// keys of other programs: QSettings reads each of the five as stored and
// every other key as before.
void TestSettingsIni::windowStoreAsQSettingsReadsIt_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a top-level key of the section after an insertion")
        << QByteArray("[Settings]\nMainTop=1\n[General]\nSettings\\ViewMode=3\nforeign=keep\n");
    QTest::newRow("a top-level key of the section before a continued line")
        << QByteArray("[Settings]\nMainTop=1\n[General]\nSettings\\ViewMode=3\nd=x\\\ny\n");
    QTest::newRow("a top-level key of the section, and the section after it")
        << QByteArray("[General]\nSettings\\ViewMode=3\nd=x\n[Settings]\nMainTop=1\ne=y\n");
    QTest::newRow("every key stored in both places")
        << QByteArray("[Settings]\nMainTop=1\nViewMode=1\n[General]\nSettings\\MainTop=2\n"
                      "Settings\\ViewMode=3\nd=x\n[Settings]\nMainLeft=4\n");
    QTest::newRow("none of them yet, among other sections")
        << QByteArray("[Other]\na=1\n[Settings]\nFoo=2\n[Third]\nb=3\n");
    QTest::newRow("a last line carried on by a backslash and a CR")
        << QByteArray("y=1\nx=\"a\"\\\r");
    QTest::newRow("a quoted last line carried on over an LF, CR LF file")
        << QByteArray("[Other]\r\nk=\"x\"\\\n");
    QTest::newRow("a quoted last line carried on over an LF, CR file")
        << QByteArray("[Other]\rk=\"x\"\\\n");
    QTest::newRow("a list's last line carried on over an LF, CR file")
        << QByteArray("[Other]\rk=a, \"b\"\\\n");
    QTest::newRow("an empty key's last line carried on over an LF, CR LF file")
        << QByteArray("[Other]\r\n=\"x\"\\\n");
    QTest::newRow("a last line of the section carried on over an LF, CR LF file")
        << QByteArray("[Settings]\r\nMainTop=1\r\nk=\"x\"\\\n");
    QTest::newRow("a byte order mark and a blank before a key of the section")
        << QByteArray("\xef\xbb\xbf Settings\\MainLeft=5\nSettings\\MainTop=6\n");
    QTest::newRow("one of them, in the middle of the section")
        << QByteArray("[Settings]\nFoo=1\nMainHeight=5\nBar=2\n[Other]\nc=3\n");
}

void TestSettingsIni::windowStoreAsQSettingsReadsIt() {
    QFETCH(QByteArray, bytes);
    QVERIFY(writeFile(confPath(), bytes));
    QVERIFY(tk::SaveSettings(kApp, kSection, kWindowValues));
    const QByteArray after = readAll(confPath());
    const QString fault = windowStoreFault(bytes, after);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" in ") +
                                         QString::fromLatin1(after.toPercentEncoding())));
    QVERIFY(!QFileInfo::exists(confPath() + QStringLiteral(".corrupt")));
    // Looked up one by one, before anything else is parsed.
    QSettings fresh(freshCopy(after), QSettings::IniFormat);
    for (const auto &[key, text] : kWindowValues)
        QCOMPARE(fresh.value(kSection + u'/' + key).toString(), text);
}

// Files made at random from the pieces INI files are made of (headers,
// keys, quotes, escapes, comments, line ends of each kind, typed values,
// bytes that are no UTF-8), with a fixed seed: each is read by both alike,
// and after a store QSettings reads the stored values and every other key
// as before. Files of one line-end convention have every line end of it but
// for a backslash and an LF now and then, which often end them.
void TestSettingsIni::randomFilesAsQSettingsReadsThem_data() {
    QTest::addColumn<QByteArray>("lineEnd"); // empty: line ends of every kind
    QTest::addColumn<quint32>("seed");
    QTest::newRow("line ends of every kind") << QByteArray() << 20261224u;
    QTest::newRow("CR LF line ends") << QByteArray("\r\n") << 20270104u;
    QTest::newRow("CR line ends") << QByteArray("\r") << 20270105u;
}

void TestSettingsIni::randomFilesAsQSettingsReadsThem() {
    QFETCH(QByteArray, lineEnd);
    QFETCH(quint32, seed);
    const char *const pieces[] = {"[Settings]",
                                  "[Other]",
                                  "[ Settings ]",
                                  "[Settings",
                                  "[settings]",
                                  "[General]",
                                  "[Settings\\Sub]",
                                  "ViewMode",
                                  "MainLeft",
                                  "Foo",
                                  "Sub\\Key",
                                  "View%4Dode",
                                  "=",
                                  "=",
                                  "=",
                                  "\"",
                                  "\\",
                                  ";",
                                  "\n",
                                  "\n",
                                  "\n",
                                  "\r\n",
                                  "\r",
                                  ",",
                                  " ",
                                  "\t",
                                  "@5",
                                  "@@x",
                                  "@ByteArray(a)",
                                  "@String(s)",
                                  "@Rect(1 2 3 4)",
                                  "@Invalid()",
                                  "\\x41",
                                  "\\0",
                                  "\\n",
                                  "\\101",
                                  "a",
                                  "1",
                                  "x y",
                                  "\xe9",
                                  "\xc3\xa9",
                                  "\xc0\xaf",
                                  "\xe2\x82",
                                  "%U0041",
                                  "%",
                                  "#",
                                  "\xc2\xa0",
                                  "\\\n",
                                  "\"a;b\"",
                                  ")",
                                  "(",
                                  "Settings\\ViewMode",
                                  "Settings\\MainTop",
                                  "d",
                                  "[General]\n",
                                  "\n[Settings]\nMainTop=1\n",
                                  "\nSettings\\ViewMode=3\n",
                                  "\nd=x\\\n",
                                  "\\\r",
                                  "\"a\"\\\r"};
    // A piece in the file's own line ends; a backslash and an LF stay.
    const auto inConvention = [&](QByteArray piece) {
        if (lineEnd.isEmpty() || piece == "\\\n")
            return piece;
        return piece.replace("\r\n", "\n").replace('\r', '\n').replace("\n", lineEnd);
    };
    QRandomGenerator random(seed);
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes;
        // Now and then a byte order mark, with a blank or two after it.
        if (random.bounded(8) == 0)
            bytes = QByteArray("\xef\xbb\xbf") + QByteArray(" \t ").first(random.bounded(3));
        for (int i = random.bounded(1, 40); i > 0; --i)
            bytes += inConvention(pieces[random.bounded(int(std::size(pieces)))]);
        if (!lineEnd.isEmpty() && random.bounded(2) == 0)
            bytes += "\\\n";
        const QByteArray shown = bytes.toPercentEncoding();
        QSettings::Status status = QSettings::NoError;
        const QMap<QString, QString> theirs = qsettingsKeys(bytes, &status);
        std::optional<IniText> ours = IniText::parse(bytes);
        if (!ours) {
            QVERIFY2(status == QSettings::FormatError, shown.constData());
            continue;
        }
        QStringList keys = theirs.keys();
        keys << QStringLiteral("ViewMode") << QStringLiteral("MainLeft") << QStringLiteral("Foo");
        for (const QString &key : keys) {
            // Keys QSettings lists but cannot look up: empty, or with empty groups.
            if (key.isEmpty() || aliasOfAnother(key))
                continue;
            const std::optional<QString> mine = ours->value(kSection, key);
            const QString expected = theirs.value(key);
            QVERIFY2(mine.has_value() == !expected.isNull() && (!mine || *mine == expected),
                     qPrintable(QStringLiteral("%1: ours '%2', QSettings '%3' in %4")
                                    .arg(key, mine ? show(*mine) : QStringLiteral("(none)"),
                                         show(expected), QString::fromLatin1(shown))));
        }
        ours->setValue(kSection, QStringLiteral("ViewMode"), QStringLiteral("3"));
        ours->setValue(kSection, QStringLiteral("MainTop"), QStringLiteral("12"));
        const QMap<QString, QString> after = qsettingsKeys(ours->toBytes());
        QVERIFY2(after.value(QStringLiteral("ViewMode")) == QLatin1String("3") &&
                     after.value(QStringLiteral("MainTop")) == QLatin1String("12"),
                 shown.constData());
        for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
            if (it.key() != QLatin1String("ViewMode") && it.key() != QLatin1String("MainTop") &&
                !aliasOfAnother(it.key()))
                QVERIFY2(after.contains(it.key()) && after.value(it.key()) == it.value(),
                         qPrintable(it.key() + QLatin1Char(' ') + QString::fromLatin1(shown)));
        }
        // The window's five values at once, into the file as it was.
        std::optional<IniText> again = IniText::parse(bytes);
        for (const auto &[key, text] : kWindowValues)
            again->setValue(kSection, key, text);
        const QString fault = windowStoreFault(bytes, again->toBytes());
        QVERIFY2(fault.isEmpty(),
                 qPrintable(fault + QLatin1Char(' ') + QString::fromLatin1(shown)));
    }
}

// Keys are indexed a group at a time, when one of the group is first looked
// up: keys of other groups looked up only after a store into the file read as
// QSettings reads them, and the text holds each line once.
void TestSettingsIni::otherKeysLookedUpAfterAStore_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a last line of another section, open in quotes") << QByteArray("[Other]\nx=\"a");
    QTest::newRow("a last line of another section, carried on by a backslash")
        << QByteArray("[Settings]\nFoo=1\n[Other]\nx=a\\");
    QTest::newRow("a last line of the top level, a backslash and a CR")
        << QByteArray("y=1\nx=\"a\"\\\r");
    QTest::newRow("keys of several groups")
        << QByteArray("a=1\n[Other]\nb=2\n[Settings]\nViewMode=1\n[Third\\Sub]\nc=\"3\"\n");
}

void TestSettingsIni::otherKeysLookedUpAfterAStore() {
    QFETCH(QByteArray, bytes);
    std::optional<IniText> text = IniText::parse(bytes);
    QVERIFY(text);
    for (const auto &[key, value] : kWindowValues)
        text->setValue(kSection, key, value);
    const QMap<QString, QString> theirs = qsettingsAllKeys(bytes);
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
        if (!it.key().startsWith(kSection + u'/'))
            QCOMPARE(text->value(QString(), it.key()), std::optional<QString>(it.value()));
    }
    const QByteArray after = text->toBytes();
    const QString fault = windowStoreFault(bytes, after);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral(" in ") +
                                         QString::fromLatin1(after.toPercentEncoding())));
}

// A text written by the store is the line QSettings writes for it, byte for
// byte, and reads back the same in both; what QSettings writes reads the same
// here.
void TestSettingsIni::valuesWrittenAsQSettingsWritesThem_data() {
    QTest::addColumn<QString>("text");
    const auto u = [](char16_t c) {
        return QString(QChar(c));
    };
    QTest::newRow("a number") << "1000";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks at both ends") << "  x  ";
    QTest::newRow("a comma, a semicolon, an equals sign") << "a,b;c=d";
    QTest::newRow("a leading @") << "@Variant(x)";
    QTest::newRow("a single @ and a number") << "@5";
    QTest::newRow("quotes and backslashes") << "C:\\a \"b\"\\";
    QTest::newRow("line breaks and a tab") << "one\ntwo\tthree\r";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                       "e \xe2\x82\xac \xf0\x9f\x98\x80");
    QTest::newRow("a no-break space at both ends") << u(0xa0) + "x" + u(0xa0);
    QTest::newRow("an ideographic space at both ends") << u(0x3000) + "x" + u(0x3000);
    QTest::newRow("a line separator at both ends") << u(0x2028) + "x" + u(0x2028);
    QTest::newRow("a next-line character at both ends") << u(0x85) + "x" + u(0x85);
    QTest::newRow("a control character before hex digits") << u(0x01) + "ctl";
    QTest::newRow("a control character before other text") << u(0x1f) + "zz" + u(0x7f);
    QTest::newRow("a NUL") << "a" + u(0) + "b";
    QTest::newRow("a NUL alone") << u(0);
    QTest::newRow("a leading hash and semicolon") << "#1;";
}

void TestSettingsIni::valuesWrittenAsQSettingsWritesThem() {
    QFETCH(QString, text);
    const QString key = QStringLiteral("Some Key");
    QVERIFY(tk::SaveSettings(kApp, kSection, {{key, text}}));
    const QByteArray ours = readAll(confPath());
    QCOMPARE(GetSetting(kApp, kSection, key, QStringLiteral("default")), text);

    const QString theirsPath = lumivar::test::home().filePath(
        QStringLiteral("written-%1.conf").arg(QString::fromLatin1(QTest::currentDataTag())));
    {
        QSettings s(theirsPath, QSettings::IniFormat);
        s.setValue(kSection + QLatin1Char('/') + key, text);
        s.sync();
        QCOMPARE(s.status(), QSettings::NoError);
    }
    QCOMPARE(ours, readAll(theirsPath));
    QCOMPARE(qsettingsKeys(ours).value(key), text);

    QVERIFY(QFile::remove(confPath()));
    QVERIFY(QFile::copy(theirsPath, confPath()));
    QCOMPARE(GetSetting(kApp, kSection, key, QStringLiteral("default")), text);
}

LUMIVAR_TEST_MAIN(TestSettingsIni)
#include "tst_settings_ini.moc"
