// SPDX-License-Identifier: MIT
#include "filehelpers.h"
#include "stderrcapture.h"
#include "testmain.h"

#include "mainwindow/frmmain.h"
#include "mainwindow/placement.h"
#include "platform/posixutil.h"
#include "platform/settings.h"

#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::IniText;
using tk::GetSetting;
using tk::SaveSetting;

namespace {

const QString kApp = QStringLiteral("Lumivar");
const QString kSection = QStringLiteral("Settings");

QString confPath() {
    return platform::settingsFilePath(kApp);
}

QString confDir() {
    return QFileInfo(confPath()).absolutePath();
}

using lumivar::test::readAll;
using lumivar::test::writeFile;

bool isLink(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A process id that no running process has: one that has just ended.
qint64 endedPid() {
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    const qint64 pid = p.waitForStarted() ? p.processId() : 0;
    p.waitForFinished();
    return pid ? pid : 0x7ffffff0;
}

// How long ago the process started, in seconds; -1 when that cannot be told.
qint64 processAgeSecs(qint64 pid) {
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const QList<QByteArray> uptime = readAll(QStringLiteral("/proc/uptime")).split(' ');
    bool ok = false, up = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    const double since = uptime.value(0).toDouble(&up);
    if (!ok || !up)
        return -1;
    return qint64(since) - ticks / ::sysconf(_SC_CLK_TCK);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void parse_data();
    void parse();
    void valuesReadBackHereAndInQSettings_data();
    void valuesReadBackHereAndInQSettings();
    void whatIsNotChangedIsWrittenBackAsItWas();
    void severalValuesInOneStore();
    void storeOfWhatIsStoredWritesNothing_data();
    void storeOfWhatIsStoredWritesNothing();
    void unparsableFileKeptAsideWhole_data();
    void unparsableFileKeptAsideWhole();
    void symbolicLinks_data();
    void symbolicLinks();
    void linksOfAnotherUser_data();
    void linksOfAnotherUser();
    void locks_data();
    void locks();
    void fileThatIsNotReadWhole_data();
    void fileThatIsNotReadWhole();
    void parsedFileReadAgainOnlyWhenChanged_data();
    void parsedFileReadAgainOnlyWhenChanged();
    void failuresReportedOncePerStore();
    void preloadedFileReadOnce();
    void ownerGroupAndModeKept_data();
    void ownerGroupAndModeKept();
    void fullDiskSaysSo_data();
    void fullDiskSaysSo();
    void errnoTextsAsTheSystemWordsThem_data();
    void errnoTextsAsTheSystemWordsThem();
    void storedPlacementReadsBack_data();
    void storedPlacementReadsBack();
    void largestWindow_data();
    void largestWindow();
    void closeTakesTheWindowOffTheScreenBeforeTheStore();

private:
    std::optional<tk::Application> mOwner;
};

// Each test has an owner of its own, and so a store of its own, as the
// program has one for its run: what a store carries from one save to the next
// (the lock-wait budget, the failures already reported, the parsed file)
// starts afresh.
void TestSettings::init() {
    QDir(confDir()).removeRecursively();
    QVERIFY(QDir().mkpath(confDir()));
    mOwner.emplace();
}

void TestSettings::cleanup() {
    mOwner.reset();
}

void TestSettings::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("viewMode"); // null: no text stored
    QTest::newRow("a plain file") << QByteArray("[Settings]\nViewMode=3\n") << true << "3";
    QTest::newRow("line ends of two bytes, blanks, comments")
        << QByteArray("; note\r\n# more\r\n\r\n [Settings] \r\n ViewMode = 2 \r\n") << true << "2";
    QTest::newRow("a byte order mark")
        << QByteArray("\xef\xbb\xbf[Settings]\nViewMode=1") << true << "1";
    QTest::newRow("the last of a key read twice")
        << QByteArray("[Settings]\nViewMode=1\nViewMode=2\n") << true << "2";
    QTest::newRow("a key of another section")
        << QByteArray("[Other]\nViewMode=1\n") << true << QString();
    QTest::newRow("a key before any section") << QByteArray("ViewMode=1\n") << true << QString();
    QTest::newRow("an empty file") << QByteArray() << true << QString();
    QTest::newRow("quoted, with escapes")
        << QByteArray("[Settings]\nViewMode=\" a\\\\b\\\"c \"\n") << true << " a\\b\"c ";
    QTest::newRow("a comment after the value")
        << QByteArray("[Settings]\nViewMode=2 ; two\n") << true << "2";
    QTest::newRow("a doubled @") << QByteArray("[Settings]\nViewMode=@@x\n") << true << "@x";
    QTest::newRow("a list is no text")
        << QByteArray("[Settings]\nViewMode=1,2\n") << true << QString();
    QTest::newRow("a typed value is no text")
        << QByteArray("[Settings]\nViewMode=@Variant(\\0\\0\\0\\x7f)\n") << true << QString();
    QTest::newRow("a percent-escaped key")
        << QByteArray("[Settings]\nView%4Dode=1\n") << true << "1";
    QTest::newRow("a header without its bracket")
        << QByteArray("[Settings]\nViewMode=3\nMainLeft=2000\n[Other\n") << false << QString();
    // QSettings skips the line and reads on: kept as it stands.
    QTest::newRow("a line without =")
        << QByteArray("[Settings]\nViewMode\nViewMode=2\n") << true << "2";
    QTest::newRow("an empty key") << QByteArray("[Settings]\n=3\nViewMode=1\n") << true << "1";
    QTest::newRow("a line of control characters")
        << QByteArray("[Settings]\nViewMode=3\n\0\x01\x02", 25) << false << QString();
    QTest::newRow("bytes that are not UTF-8, read as QSettings reads them")
        << QByteArray("[Settings]\nViewMode=3\xff\n") << true << QString::fromUtf8("3\xef\xbf\xbd");
}

void TestSettings::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, parses);
    QFETCH(QString, viewMode);
    const std::optional<IniText> text = IniText::parse(bytes);
    QCOMPARE(text.has_value(), parses);
    if (!text)
        return;
    const std::optional<QString> value = text->value(kSection, QStringLiteral("ViewMode"));
    QCOMPARE(value.has_value(), !viewMode.isNull());
    if (value)
        QCOMPARE(*value, viewMode);

    // The file as the store reads it.
    QVERIFY(writeFile(confPath(), bytes));
    QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("default")),
             viewMode.isNull() ? QStringLiteral("default") : viewMode);
}

// What the store writes reads back the same, here and through QSettings (the
// tests and older versions read and write the file with it), and what
// QSettings writes reads the same here.
void TestSettings::valuesReadBackHereAndInQSettings_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a number") << "1000";
    QTest::newRow("a fraction") << "-12.5";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks at both ends") << "  x  ";
    QTest::newRow("a comma") << "a,b";
    QTest::newRow("a semicolon") << "a;b";
    QTest::newRow("an equals sign") << "a=b";
    QTest::newRow("a leading @") << "@Variant(x)";
    QTest::newRow("quotes and backslashes") << "C:\\a \"b\"\\";
    QTest::newRow("a line break and a tab") << "one\ntwo\tthree\r";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                       "e \xe2\x82\xac");
    QTest::newRow("a leading hash") << "#1";
}

void TestSettings::valuesReadBackHereAndInQSettings() {
    QFETCH(QString, text);
    const QString key = QStringLiteral("Some Key");
    // QSettings keeps the files it has read in a cache of its own that it
    // trusts while a file's size and time stay the same; each row gives it a
    // file of its own so that the rows cannot read each other's values.
    const QString own =
        confDir() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) + ".conf";
    SaveSetting(kApp, kSection, key, text);
    QCOMPARE(GetSetting(kApp, kSection, key, QStringLiteral("default")), text);
    QVERIFY(QFile::copy(confPath(), own + ".ours"));
    {
        QSettings s(own + ".ours", QSettings::IniFormat);
        QCOMPARE(s.status(), QSettings::NoError);
        QCOMPARE(s.value(kSection + QLatin1Char('/') + key), QVariant(text));
    }
    QVERIFY(QFile::remove(confPath()));
    {
        QSettings s(own + ".theirs", QSettings::IniFormat);
        s.setValue(kSection + QLatin1Char('/') + key, text);
        s.sync();
        QCOMPARE(s.status(), QSettings::NoError);
    }
    QVERIFY(QFile::copy(own + ".theirs", confPath()));
    QCOMPARE(GetSetting(kApp, kSection, key, QStringLiteral("default")), text);
}

void TestSettings::whatIsNotChangedIsWrittenBackAsItWas() {
    const QByteArray before("; kept\n[Other]\nList=1, 2\nTyped=@Variant(\\0\\0\\0\\x7f)\n\n"
                            "[Settings]\nMainLeft=10\nViewMode=1\n");
    QVERIFY(writeFile(confPath(), before));
    SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("2"));
    SaveSetting(kApp, kSection, QStringLiteral("MainTop"), QStringLiteral("20"));
    SaveSetting(kApp, QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v"));
    QCOMPARE(readAll(confPath()),
             QByteArray("; kept\n[Other]\nList=1, 2\nTyped=@Variant(\\0\\0\\0\\x7f)\n\n"
                        "[Settings]\nMainLeft=10\nViewMode=2\nMainTop=20\n\n[New]\nK=v\n"));
    QVERIFY(!QFile::exists(confPath() + QStringLiteral(".corrupt")));
}

// The close stores all its values at once: one file written, holding them
// all beside what was there, or none of them and the old file as it was.
void TestSettings::severalValuesInOneStore() {
    const QByteArray before("; kept\n[Settings]\nMainLeft=10\nViewMode=1\n");
    QVERIFY(writeFile(confPath(), before));
    QVERIFY(tk::SaveSettings(kApp, kSection,
                             {{QStringLiteral("ViewMode"), QStringLiteral("2")},
                              {QStringLiteral("MainTop"), QStringLiteral("20")},
                              {QStringLiteral("MainLeft"), QStringLiteral("30")}}));
    QCOMPARE(readAll(confPath()),
             QByteArray("; kept\n[Settings]\nMainLeft=30\nViewMode=2\nMainTop=20\n"));

    // A lock that is not a file: nothing written, the old file kept, false.
    // (An application of its own: a failure is reported once per file.)
    const QString app = QStringLiteral("LumivarSeveral");
    const QString path = platform::settingsFilePath(app);
    QVERIFY(QDir().mkpath(path + QStringLiteral(".lock")));
    QVERIFY(writeFile(path, before));
    lumivar::test::StderrCapture err;
    QVERIFY(!tk::SaveSettings(app, kSection,
                              {{QStringLiteral("ViewMode"), QStringLiteral("3")},
                               {QStringLiteral("MainTop"), QStringLiteral("40")}}));
    QCOMPARE(readAll(path), before);
    QCOMPARE(err.lines().size(), 1);
    QDir(QFileInfo(path).absolutePath()).removeRecursively();
}

// A file that cannot be parsed reads as defaults, is copied aside whole
// before anything is written, and standard error names both files once.
// A close that stores what the file holds already (the window was not moved)
// leaves the file as it stands, whatever its size: not written, not even
// replaced by the same bytes. A value that reads the same however it is
// written is the same; one QSettings would read elsewhere is not.
void TestSettings::storeOfWhatIsStoredWritesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("written");
    QTest::newRow("the same values") << QByteArray("[Other]\na=1\n[Settings]\nMainLeft=10\n"
                                                   "ViewMode=2\n")
                                     << false;
    QTest::newRow("the same values, written otherwise")
        << QByteArray("[Settings]\nMainLeft = \"10\" ; ten\nViewMode=@String(2)\n") << false;
    QTest::newRow("one value changed")
        << QByteArray("[Settings]\nMainLeft=10\nViewMode=1\n") << true;
    QTest::newRow("one value missing") << QByteArray("[Settings]\nViewMode=2\n") << true;
    QTest::newRow("a value of the top level only")
        << QByteArray("Settings\\MainLeft=10\n[Settings]\nViewMode=2\n") << true;
    QTest::newRow("a list that reads as no text")
        << QByteArray("[Settings]\nMainLeft=10\nViewMode=2, 3\n") << true;
}

void TestSettings::storeOfWhatIsStoredWritesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, written);
    QVERIFY(writeFile(confPath(), bytes));
    const auto inode = [] {
        struct stat st {};
        return ::stat(QFile::encodeName(confPath()).constData(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t before = inode();
    QVERIFY(tk::SaveSettings(kApp, kSection,
                             {{QStringLiteral("MainLeft"), QStringLiteral("10")},
                              {QStringLiteral("ViewMode"), QStringLiteral("2")}}));
    QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainLeft"), QString()),
             QStringLiteral("10"));
    QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QString()),
             QStringLiteral("2"));
    // A file written is a new file renamed over the old one.
    QCOMPARE(inode() != before, written);
    if (!written)
        QCOMPARE(readAll(confPath()), bytes);
    QVERIFY(!QFileInfo::exists(confPath() + QStringLiteral(".lock")));
}

void TestSettings::unparsableFileKeptAsideWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("earlierCopy"); // already beside it; null: none
    QTest::addColumn<QString>("aside");
    const QString corrupt = QStringLiteral(".corrupt");
    const QByteArray text("[Settings]\nViewMode=3\nMainLeft=2000\n[Other\n");
    QTest::newRow("text with a format error") << text << QByteArray() << corrupt;
    QByteArray binary("\0\x01\x02PK\x03\x04[Settings]\nViewMode=3\n", 26);
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919 + 13) % 256));
    QTest::newRow("binary data") << binary << QByteArray() << corrupt;
    QTest::newRow("an earlier copy of other bytes is kept too")
        << text << QByteArray("older") << QStringLiteral(".corrupt.2");
    QTest::newRow("an earlier copy of the same bytes is reused") << text << text << corrupt;
}

void TestSettings::unparsableFileKeptAsideWhole() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, earlierCopy);
    QFETCH(QString, aside);
    QVERIFY(writeFile(confPath(), bytes));
    // A private file stays private when it is set aside.
    QVERIFY(QFile::setPermissions(confPath(), QFile::ReadOwner | QFile::WriteOwner));
    if (!earlierCopy.isNull())
        QVERIFY(writeFile(confPath() + QStringLiteral(".corrupt"), earlierCopy));
    const QString asidePath = confPath() + aside;

    QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("0")),
             QStringLiteral("0"));
    lumivar::test::StderrCapture err;
    SaveSetting(kApp, kSection, QStringLiteral("MainLeft"), QStringLiteral("1000"));
    SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("0"));
    const QStringList lines = err.lines();

    QCOMPARE(readAll(asidePath), bytes);
    struct stat asideStat {};
    QCOMPARE(::stat(QFile::encodeName(asidePath).constData(), &asideStat), 0);
    QCOMPARE(asideStat.st_mode & 0777, mode_t(0600));
    if (!earlierCopy.isNull())
        QCOMPARE(readAll(confPath() + QStringLiteral(".corrupt")), earlierCopy);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(confPath()) && lines[0].contains(asidePath), qPrintable(lines[0]));
    QVERIFY(!lines[0].contains(QLatin1String("not saved")));
    // Written afresh: nothing of what the start could not read comes back.
    QCOMPARE(readAll(confPath()), QByteArray("[Settings]\nMainLeft=1000\nViewMode=0\n"));
}

// The link is written as given: @HOME@ is the test's home, @OTHER@ a
// directory of another user's. The user's dotfiles are in @HOME@/dotfiles,
// where second-link leads on to lumivar.conf.
void TestSettings::symbolicLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("target"); // what lumivar.conf holds; null: nothing
    QTest::addColumn<QString>("written");   // the file written; null: none
    QTest::addColumn<bool>("keptAside");
    const QString dotfile = QStringLiteral("@HOME@/dotfiles/lumivar.conf");
    const QByteArray good("[Settings]\nMainTop=5\n");
    QTest::newRow("to a file of the user's") << dotfile << good << dotfile << false;
    QTest::newRow("relative, through a second link")
        << "../../dotfiles/second-link" << good << dotfile << false;
    QTest::newRow("to a file that cannot be parsed")
        << dotfile << QByteArray("[Settings\nMainTop=5\n") << dotfile << true;
    QTest::newRow("to nothing, in a directory of the user's")
        << dotfile << QByteArray() << dotfile << false;
    QTest::newRow("to nothing, in a directory that does not exist")
        << "@HOME@/missing/lumivar.conf" << QByteArray() << QString() << false;
    QTest::newRow("to nothing, in a directory of another user's")
        << "@OTHER@/lumivar.conf" << QByteArray() << QString() << false;
}

void TestSettings::symbolicLinks() {
    QFETCH(QString, link);
    QFETCH(QByteArray, target);
    QFETCH(QString, written);
    QFETCH(bool, keptAside);
    const QString home = lumivar::test::home().path();
    const QString dotfiles = home + QStringLiteral("/dotfiles");
    QDir(dotfiles).removeRecursively();
    QVERIFY(QDir().mkpath(dotfiles));
    QVERIFY(QFile::link(QStringLiteral("lumivar.conf"), dotfiles + QStringLiteral("/second-link")));
    if (!target.isNull())
        QVERIFY(writeFile(dotfiles + QStringLiteral("/lumivar.conf"), target));
    QTemporaryDir scratch;
    QString other = QStringLiteral("/"); // root's, for a user who is not root
    if (::geteuid() == 0) {
        other = scratch.filePath(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(other));
        QCOMPARE(::chown(QFile::encodeName(other).constData(), 65534, 65534), 0);
    }
    link.replace(QLatin1String("@HOME@"), home).replace(QLatin1String("@OTHER@"), other);
    written.replace(QLatin1String("@HOME@"), home);
    QVERIFY(::symlink(QFile::encodeName(link).constData(),
                      QFile::encodeName(confPath()).constData()) == 0);

    lumivar::test::StderrCapture err;
    SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("2"));
    SaveSetting(kApp, kSection, QStringLiteral("MainLeft"), QStringLiteral("7"));
    const QStringList lines = err.lines();

    QVERIFY(isLink(confPath()));
    const bool saved = !written.isNull();
    if (saved) {
        QVERIFY(readAll(written).contains("ViewMode=2\nMainLeft=7\n"));
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QString()),
                 QStringLiteral("2"));
        // What could be read is kept; what could not starts afresh.
        QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("MainTop"), QString()),
                 keptAside || target.isNull() ? QString() : QStringLiteral("5"));
    } else {
        QVERIFY(
            !QFileInfo::exists(QFileInfo(link).absolutePath() + QStringLiteral("/lumivar.conf")));
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/missing")));
    }
    const QString aside = confPath() + QStringLiteral(".corrupt");
    QCOMPARE(QFileInfo::exists(aside), keptAside);
    QVERIFY(!isLink(aside));
    if (keptAside)
        QCOMPARE(readAll(aside), target);
    // At most one line, and a true one.
    QCOMPARE(lines.size(), saved && !keptAside ? 0 : 1);
    if (!lines.isEmpty()) {
        QVERIFY2(lines[0].contains(confPath()), qPrintable(lines[0]));
        QCOMPARE(lines[0].contains(QLatin1String("not saved")), !saved);
        if (keptAside)
            QVERIFY2(lines[0].contains(aside) && lines[0].contains(written), qPrintable(lines[0]));
    }
}

// Root with another user's settings directory (sudo without -H): a link of
// that user's is followed only to a file of the same user's, or to a place
// for one in a directory of theirs, never across to a file of root's.
void TestSettings::linksOfAnotherUser_data() {
    QTest::addColumn<QString>("target"); // in a scratch directory of root's
    QTest::addColumn<bool>("saved");
    QTest::newRow("to a file of root's only") << "secret.conf" << false;
    QTest::newRow("to nothing, in a directory of root's") << "rootdir/new.conf" << false;
    QTest::newRow("to a file of the link's owner") << "theirs/own.conf" << true;
    QTest::newRow("to nothing, in a directory of the link's owner") << "theirs/new.conf" << true;
}

void TestSettings::linksOfAnotherUser() {
    QFETCH(QString, target);
    QFETCH(bool, saved);
    if (::geteuid() != 0)
        QSKIP("needs root, to give the settings directory to another user");
    constexpr uid_t kNobody = 65534;
    QTemporaryDir scratch;
    const QByteArray secret("[Settings]\nViewMode=3\n");
    QVERIFY(QDir().mkpath(scratch.filePath(QStringLiteral("rootdir"))));
    QVERIFY(QDir().mkpath(scratch.filePath(QStringLiteral("theirs"))));
    QCOMPARE(::chown(QFile::encodeName(scratch.filePath(QStringLiteral("theirs"))).constData(),
                     kNobody, kNobody),
             0);
    const QString secretPath = scratch.filePath(QStringLiteral("secret.conf"));
    const QString ownPath = scratch.filePath(QStringLiteral("theirs/own.conf"));
    QVERIFY(writeFile(secretPath, secret) && writeFile(ownPath, secret));
    QVERIFY(QFile::setPermissions(secretPath, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(::chown(QFile::encodeName(ownPath).constData(), kNobody, kNobody), 0);
    QCOMPARE(::chown(QFile::encodeName(confDir()).constData(), kNobody, kNobody), 0);
    const QString targetPath = scratch.filePath(target);
    const QByteArray link = QFile::encodeName(confPath());
    QCOMPARE(::symlink(QFile::encodeName(targetPath).constData(), link.constData()), 0);
    QCOMPARE(::lchown(link.constData(), kNobody, kNobody), 0);
    const bool existed = QFileInfo::exists(targetPath);
    const QByteArray before = existed ? readAll(targetPath) : QByteArray();

    lumivar::test::StderrCapture err;
    const QString read =
        GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("0"));
    SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("2"));
    const QStringList lines = err.lines();

    QVERIFY(isLink(confPath()));
    if (saved) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
        QCOMPARE(read, existed ? QStringLiteral("3") : QStringLiteral("0"));
        QVERIFY(readAll(targetPath).contains("ViewMode=2"));
        if (existed)
            QCOMPARE(QFileInfo(targetPath).ownerId(), kNobody);
    } else {
        QCOMPARE(read, QStringLiteral("0")); // root's file is not read either
        QCOMPARE(QFileInfo::exists(targetPath), existed);
        if (existed) {
            QCOMPARE(readAll(targetPath), before);
            QCOMPARE(QFileInfo(targetPath).ownerId(), uint(0));
        }
        QVERIFY(!QFileInfo::exists(targetPath + QStringLiteral(".lock")));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QLatin1String("not saved")) &&
                     lines[0].contains(QLatin1String("link's owner")) !=
                         lines[0].contains(QLatin1String("another user's")),
                 qPrintable(lines[0]));
    }
    QFile::remove(confPath());
}

// Whatever lies at the lock's place, a save ends at once or after about a
// second: it saves when the lock can be taken, else leaves the file as it was
// and says so in one line.
void TestSettings::locks_data() {
    QTest::addColumn<QString>("lock"); // what lies there
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("says"); // in the one line on standard error; empty: no line
    const QString notSaved = QStringLiteral("not saved");
    const QString takenOver = QStringLiteral("taking over the stale lock");
    const QString unproven = QStringLiteral("cannot be shown to be running here");
    QTest::newRow("a lock whose holder has ended") << "ended" << true << QString();
    QTest::newRow("a fresh lock of garbage") << "garbage" << true << QString();
    QTest::newRow("a fresh empty lock") << "empty" << true << QString();
    QTest::newRow("a lock that cannot be read") << "unreadable" << true << QString();
    QTest::newRow("a directory") << "directory" << false << notSaved;
    QTest::newRow("a fresh lock of a process of another program") << "running" << false << unproven;
    // The holder ended long ago and a later process has its number now.
    QTest::newRow("a lock older than the process with its number") << "reused" << true << QString();
    // A home shared by machines or containers, a renamed machine.
    QTest::newRow("another host's, from 2020") << "elsewhere-2020" << true << takenOver;
    QTest::newRow("another host's, fresh") << "elsewhere-fresh" << false << unproven;
    // A number that is another program's here, as one from a crash in another
    // process namespace is (pid 1 here: running, and older than the lock).
    QTest::newRow("a number of another program, older than the longest store")
        << "namespace-old" << true << takenOver;
    QTest::newRow("a number of another program, fresh") << "namespace-fresh" << false << unproven;
    // Dated in the future (a clock set back after a crash, a file server
    // whose clock runs ahead): as stale as one as far in the past.
    QTest::newRow("another host's, an hour in the future")
        << "elsewhere-future" << true << takenOver;
    QTest::newRow("a number of another program, an hour in the future")
        << "namespace-future" << true << takenOver;
    // A number alone shows neither the program nor the host: a live process
    // of another program with that number is no holder.
    QTest::newRow("a number alone, of a live process, fresh")
        << "number-fresh" << false << unproven;
    QTest::newRow("a number alone, of a live process, older than the longest store")
        << "number-old" << true << takenOver;
    QTest::newRow("a number alone, of a live process, an hour in the future")
        << "number-future" << true << takenOver;
    // A running holder of the lock's program is never taken over.
    QTest::newRow("a running holder, older than the longest store")
        << "holder-old" << false << QStringLiteral("locked through");
}

void TestSettings::locks() {
    QFETCH(QString, lock);
    QFETCH(bool, saved);
    QFETCH(QString, says);
    const QByteArray before("[Settings]\nViewMode=1\n");
    QVERIFY(writeFile(confPath(), before));
    const QString lockPath = confPath() + QStringLiteral(".lock");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const auto writeLock = [&](const QByteArray &text, qint64 ageSecs) {
        QFile f(lockPath);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size() &&
               f.flush() &&
               f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs),
                             QFileDevice::FileModificationTime);
    };
    const qint64 since2020 =
        QDateTime(QDate(2020, 3, 1), QTime(12, 0)).secsTo(QDateTime::currentDateTime());
    const qint64 old = 11; // seconds: beyond the longest store
    const auto ageOf = [&](const QString &kind) -> qint64 {
        if (kind.endsWith(QLatin1String("2020")))
            return since2020;
        if (kind.endsWith(QLatin1String("future")))
            return -3600;
        return kind.endsWith(QLatin1String("fresh")) ? 0 : old;
    };
    QProcess holder;
    if (lock == QLatin1String("ended")) {
        QVERIFY(writeFile(lockPath, QByteArray::number(endedPid()) + "\nlumivar\n"));
    } else if (lock == QLatin1String("garbage")) {
        QVERIFY(writeFile(lockPath, QByteArray("\x93\x01 not a lock \xff")));
    } else if (lock == QLatin1String("empty")) {
        QVERIFY(writeFile(lockPath, QByteArray()));
    } else if (lock == QLatin1String("unreadable")) {
        QVERIFY(writeFile(lockPath, QByteArray("not read")));
        QVERIFY(QFile::setPermissions(lockPath, {}));
    } else if (lock == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(lockPath + QStringLiteral("/inside")));
    } else if (lock.startsWith(QLatin1String("elsewhere"))) {
        QVERIFY(writeLock("4242\nlumivar\nelsewhere.invalid\n", ageOf(lock)));
    } else if (lock.startsWith(QLatin1String("namespace")) ||
               lock.startsWith(QLatin1String("holder")) ||
               lock.startsWith(QLatin1String("number"))) {
        // pid 1 runs, under a name of its own, and started before the lock.
        if (processAgeSecs(1) < old + 2)
            QSKIP("the first process started too recently here");
        const QByteArray name = lock.startsWith(QLatin1String("namespace"))
                                    ? QByteArray("lumivar")
                                    : readAll(QStringLiteral("/proc/1/comm")).trimmed();
        QVERIFY(name != "lumivar" || lock.startsWith(QLatin1String("namespace")));
        QVERIFY(writeLock(lock.startsWith(QLatin1String("number"))
                              ? QByteArray("1\n")
                              : "1\n" + name + '\n' + host + '\n',
                          ageOf(lock)));
    } else {
        holder.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
        QVERIFY(holder.waitForStarted());
        QVERIFY(writeFile(lockPath, QByteArray::number(holder.processId()) + "\nlumivar\n"));
        if (lock == QLatin1String("reused")) {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }
    }

    lumivar::test::StderrCapture err;
    SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("2"));
    SaveSetting(kApp, kSection, QStringLiteral("MainLeft"), QStringLiteral("7"));
    const QStringList lines = err.lines();

    if (saved) {
        QCOMPARE(readAll(confPath()), QByteArray("[Settings]\nViewMode=2\nMainLeft=7\n"));
        QVERIFY(!QFileInfo::exists(lockPath)); // taken over, then given up
    } else {
        QCOMPARE(readAll(confPath()), before);
        QVERIFY(QFileInfo::exists(lockPath)); // another's, left alone
    }
    if (says.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(says), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains(saved ? lockPath : confPath()), qPrintable(lines[0]));
        if (!saved)
            QVERIFY2(lines[0].contains(QLatin1String("not saved")), qPrintable(lines[0]));
    }
    holder.kill();
    holder.waitForFinished();
    QFile::setPermissions(lockPath, QFile::ReadOwner | QFile::WriteOwner);
    if (QFileInfo(lockPath).isDir())
        QDir(lockPath).removeRecursively();
    else
        QFile::remove(lockPath);
}

// A pipe at the settings path would block the program on its first read, a
// huge file would be read whole into memory: both are left alone, the
// defaults are read and the close reports that nothing was saved.
void TestSettings::fileThatIsNotReadWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a named pipe") << "fifo"
                                  << "not a regular file";
    QTest::newRow("a file over 16 MiB") << "huge"
                                        << "larger than 16777216 bytes";
}

void TestSettings::fileThatIsNotReadWhole() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QByteArray path = QFile::encodeName(confPath());
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else {
        QVERIFY(writeFile(confPath(), "[Settings]\nViewMode=3\n"));
        QCOMPARE(::truncate(path.constData(), 17 * 1024 * 1024), 0); // sparse
    }
    QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("0")),
             QStringLiteral("0"));

    lumivar::test::StderrCapture err;
    SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("2"));
    const QStringList lines = err.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(confPath()) && lines[0].contains(reason), qPrintable(lines[0]));
    struct stat st {};
    QCOMPARE(::stat(path.constData(), &st), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(st.st_mode));
    else
        QCOMPARE(qint64(st.st_size), qint64(17 * 1024 * 1024));
    QVERIFY(!QFileInfo::exists(confPath() + QStringLiteral(".corrupt")));
}

// The main window reads the view mode at every paint: the store keeps the
// parsed file and reads it again only when it changed on disk, however the
// change came (a rewrite in place of the same size, a file renamed over it,
// a truncation).
void TestSettings::parsedFileReadAgainOnlyWhenChanged_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("after"); // the view mode read after it
    QTest::newRow("unchanged: not read again") << "none"
                                               << "2";
    QTest::newRow("the same size, other bytes, another modification time") << "rewrite"
                                                                           << "3";
    QTest::newRow("another file renamed over it, with the same size and time") << "rename"
                                                                               << "4";
    QTest::newRow("truncated") << "truncate"
                               << "default";
}

void TestSettings::parsedFileReadAgainOnlyWhenChanged() {
    QFETCH(QString, change);
    QFETCH(QString, after);
    const QString viewMode = QStringLiteral("ViewMode");
    QVERIFY(writeFile(confPath(), "[Settings]\nViewMode=2\n"));
    const QDateTime time = QFileInfo(confPath()).lastModified();
    QCOMPARE(mOwner->settings().value(kApp, kSection, viewMode, QStringLiteral("default")),
             QStringLiteral("2"));
    QCOMPARE(mOwner->settings().fileReads(), 1);
    const auto setTime = [](const QString &path, const QDateTime &t) {
        QFile f(path);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(t, QFileDevice::FileModificationTime);
    };
    if (change == QLatin1String("rewrite")) {
        QVERIFY(writeFile(confPath(), "[Settings]\nViewMode=3\n"));
        QVERIFY(setTime(confPath(), time.addSecs(5)));
    } else if (change == QLatin1String("rename")) {
        const QString other = confPath() + QStringLiteral(".new");
        QVERIFY(writeFile(other, "[Settings]\nViewMode=4\n"));
        QVERIFY(setTime(other, time));
        QCOMPARE(::rename(QFile::encodeName(other).constData(),
                          QFile::encodeName(confPath()).constData()),
                 0);
    } else if (change == QLatin1String("truncate")) {
        QCOMPARE(::truncate(QFile::encodeName(confPath()).constData(), 11), 0);
    }
    QCOMPARE(mOwner->settings().value(kApp, kSection, viewMode, QStringLiteral("default")), after);
    QCOMPARE(mOwner->settings().value(kApp, kSection, viewMode, QStringLiteral("default")), after);
    QCOMPARE(mOwner->settings().fileReads(), change == QLatin1String("none") ? 1 : 2);
}

// The start-up has the file read while its splash repaints: the file is read
// before the first look-up, and what the main window then looks up is read
// from that one reading. Another program's file asked for while the first is
// read is read too; a file asked for twice is read once.
void TestSettings::preloadedFileReadOnce() {
    const QString other = QStringLiteral("LumivarPreloadOther");
    const QString otherPath = platform::settingsFilePath(other);
    QDir(QFileInfo(otherPath).path()).removeRecursively();
    const auto removeOther =
        qScopeGuard([&] { QDir(QFileInfo(otherPath).path()).removeRecursively(); });
    QVERIFY(QDir().mkpath(QFileInfo(otherPath).path()));
    QVERIFY(writeFile(confPath(), "[Settings]\nViewMode=2\n"));
    QVERIFY(writeFile(otherPath, "[Settings]\nViewMode=5\n"));
    mOwner->settings().preload(kApp);
    mOwner->settings().preload(other);
    mOwner->settings().preload(kApp);
    mOwner->settings().waitForPreload();
    QCOMPARE(mOwner->settings().fileReads(), 2);
    QCOMPARE(
        mOwner->settings().value(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("0")),
        QStringLiteral("2"));
    QCOMPARE(mOwner->settings().value(kApp, kSection, QStringLiteral("MainLeft"),
                                      QStringLiteral("1000")),
             QStringLiteral("1000"));
    QCOMPARE(
        mOwner->settings().value(other, kSection, QStringLiteral("ViewMode"), QStringLiteral("0")),
        QStringLiteral("5"));
    QCOMPARE(mOwner->settings().fileReads(), 2);
    QVERIFY(tk::SaveSettings(kApp, kSection, {{QStringLiteral("ViewMode"), "3"}}));
    QCOMPARE(readAll(confPath()), QByteArray("[Settings]\nViewMode=3\n"));
}

// What a store has reported it does not report again; a store of its own
// starts afresh.
void TestSettings::failuresReportedOncePerStore() {
    QVERIFY(QDir().mkpath(confPath() + QStringLiteral(".lock/inside")));
    const auto linesOf = [](const std::function<void()> &saves) {
        lumivar::test::StderrCapture err;
        saves();
        return err.lines().size();
    };
    const auto twice = [] {
        SaveSetting(kApp, kSection, QStringLiteral("ViewMode"), QStringLiteral("2"));
        SaveSetting(kApp, kSection, QStringLiteral("MainLeft"), QStringLiteral("7"));
    };
    QCOMPARE(linesOf(twice), 1);
    QCOMPARE(linesOf(twice), 0);
    mOwner.emplace();
    QCOMPARE(linesOf(twice), 1);
    // With the test's own owner gone, the run's (the test executable's)
    // serves again, with what its store has reported so far.
    mOwner.reset();
    QCOMPARE(linesOf(twice), 1);
    QCOMPARE(linesOf(twice), 0);
    QDir(confPath() + QStringLiteral(".lock")).removeRecursively();
}

// A store keeps the file's mode and group, and root keeps its owner too: a
// root store must not hand a user's file to root.
void TestSettings::ownerGroupAndModeKept_data() {
    QTest::addColumn<bool>("otherOwner");
    QTest::newRow("the group") << false;
    QTest::newRow("the owner and the group") << true;
}

void TestSettings::ownerGroupAndModeKept() {
    QFETCH(bool, otherOwner);
    const QByteArray path = QFile::encodeName(confPath());
    QVERIFY(writeFile(confPath(), "[Settings]\nViewMode=1\n"));
    gid_t group = 65534; // nogroup
    if (::geteuid() != 0) {
        if (otherOwner)
            QSKIP("only root can give a file to another user");
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        group = gid_t(-1);
        for (int i = 0; i < n; ++i) {
            if (groups[i] != ::getegid())
                group = groups[i];
        }
        if (group == gid_t(-1))
            QSKIP("the user has no group but the primary one to give the file");
    }
    QCOMPARE(::chown(path.constData(), otherOwner ? 65534 : uid_t(-1), group), 0);
    QCOMPARE(::chmod(path.constData(), 0640), 0);
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);
    QVERIFY(tk::SaveSettings(kApp, kSection, {{QStringLiteral("ViewMode"), "2"}}));
    struct stat after {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written in place
    QCOMPARE(after.st_gid, group);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(GetSetting(kApp, kSection, QStringLiteral("ViewMode"), QString()),
             QStringLiteral("2"));
}

// A full disk: the old file stays as it was, nothing is left beside it, and
// the line says why in the system's words.
void TestSettings::fullDiskSaysSo_data() {
    QTest::addColumn<qint64>("room"); // bytes left free
    QTest::newRow("no room for the lock") << qint64(0);
    QTest::newRow("room for the lock, not for the file") << qint64(8192);
}

void TestSettings::fullDiskSaysSo() {
    QFETCH(qint64, room);
    QTemporaryDir scratch;
    const QString disk = scratch.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QProcess mount;
    mount.start(QStringLiteral("/bin/mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=64k"), QStringLiteral("tmpfs"), disk});
    if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit ||
        mount.exitCode() != 0)
        QSKIP("cannot mount a small file system here (not root?)");
    const auto unmount =
        qScopeGuard([&] { QProcess::execute(QStringLiteral("/bin/umount"), {disk}); });
    const QString file = disk + QStringLiteral("/lumivar.conf");
    const QByteArray before("[Settings]\nViewMode=1\n");
    QVERIFY(writeFile(file, before));
    QVERIFY(QFile::link(file, confPath()));
    {
        QFile filler(disk + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        QVERIFY(filler.resize(qMax<qint64>(0, filler.size() - room)));
    }
    lumivar::test::StderrCapture err;
    QVERIFY(!tk::SaveSettings(kApp, kSection,
                              {{QStringLiteral("ViewMode"), QStringLiteral("2")},
                               {QStringLiteral("Foreign"), QString(100000, u'v')}}));
    const QStringList lines = err.lines();
    QCOMPARE(readAll(file), before);
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("filler"), QStringLiteral("lumivar.conf")}));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QLatin1String("No space left on device")) &&
                 lines[0].contains(confPath()),
             qPrintable(lines[0]));
}

// The system's words for an errno value, as strerror gives them, from
// worker threads at once as from this one: the settings worker's messages
// use them while the GUI thread may too.
void TestSettings::errnoTextsAsTheSystemWordsThem_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("no space") << ENOSPC;
    QTest::newRow("permission denied") << EACCES;
    QTest::newRow("too many links") << ELOOP;
    QTest::newRow("none") << 0;
    QTest::newRow("a number the system has no text for") << 4095;
    QTest::newRow("a negative number") << -7;
}

void TestSettings::errnoTextsAsTheSystemWordsThem() {
    QFETCH(int, error);
    const QString expected = QString::fromLocal8Bit(std::strerror(error));
    QVERIFY(!expected.isEmpty());
    QStringList texts(8);
    std::vector<std::thread> workers;
    for (qsizetype i = 0; i < texts.size(); ++i)
        workers.emplace_back([&texts, i, error] {
            // Another number's text first, as another thread's message would.
            (void)platform::posix::errnoText(error + 1);
            texts[i] = platform::posix::errnoText(error);
        });
    for (std::thread &worker : workers)
        worker.join();
    for (const QString &text : texts)
        QCOMPARE(text, expected);
}

// Whatever placement the close stores, the next start reads it as it is,
// not as the default: a window larger than the reader's limit (the window
// system gives one when asked for more than it can hold) is stored at it.
void TestSettings::storedPlacementReadsBack_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<bool>("isSize");
    QTest::addColumn<float>("stored");
    QTest::newRow("a width above the limit") << 1000005.0 << true << 1.0e6f;
    QTest::newRow("far above it") << 5.0e9 << true << 1.0e6f;
    QTest::newRow("just above it, rounding to it") << 1000000.4 << true << 1.0e6f;
    QTest::newRow("the limit") << 1.0e6 << true << 1.0e6f;
    QTest::newRow("a width below it") << 999990.0 << true << 999990.0f;
    QTest::newRow("a position far to the left") << -1000005.0 << false << -1.0e6f;
    QTest::newRow("a position to the left") << -30.0 << false << -30.0f;
    QTest::newRow("a size below zero") << -15.0 << true << 0.0f;
    QTest::newRow("an ordinary width") << 6495.0 << true << 6495.0f;
    QTest::newRow("a fraction of a twip") << 1234.5678 << true << 1234.5678f;
}

void TestSettings::storedPlacementReadsBack() {
    QFETCH(double, twips);
    QFETCH(bool, isSize);
    QFETCH(float, stored);
    const placement::Kind kind = isSize ? placement::Kind::Size : placement::Kind::Position;
    const float value = placement::storableTwips(twips, kind);
    QCOMPARE(value, stored);
    const QString text = placement::formatSingle(value);
    const float defaultValue = -12345.0f;
    const float read = placement::readTwips(text, defaultValue, kind);
    QVERIFY2(read != defaultValue, qPrintable(text));
    QCOMPARE(read, QLocale::c().toFloat(text));
}

void TestSettings::largestWindow_data() {
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("largest");
    QTest::newRow("a desktop") << QSize(1600, 1200) << QSize(1600, 1200);
    QTest::newRow("wider than the window system holds") << QSize(100000, 500) << QSize(32767, 500);
    QTest::newRow("no screen") << QSize() << QSize(32767, 32767);
}

void TestSettings::largestWindow() {
    QFETCH(QSize, desktop);
    QFETCH(QSize, largest);
    QCOMPARE(placement::largestWindow(desktop), largest);
}

// A close goes off the screen at once, whatever the store then costs (a
// large file, a lock another program holds): the window is hidden once its
// placement is taken, before the file is written.
void TestSettings::closeTakesTheWindowOffTheScreenBeforeTheStore() {
    const QByteArray before("[Settings]\nViewMode=1\n");
    QVERIFY(writeFile(confPath(), before));
    QPointer<frmMain> window = new frmMain;
    window->Show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // What the file holds when the window goes.
    QByteArray atHide;
    struct HideWatch : QObject {
        QByteArray *seen;
        explicit HideWatch(QByteArray *s)
            : seen(s) {}
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Hide && seen->isNull())
                *seen = readAll(confPath());
            return false;
        }
    } watch(&atHide);
    window->installEventFilter(&watch);
    window->close();
    QCOMPARE(atHide, before);
    const QByteArray after = readAll(confPath());
    QVERIFY2(after.contains("MainLeft=") && after.contains("ViewMode=1"), after.constData());
    delete window;
}

LUMIVAR_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
