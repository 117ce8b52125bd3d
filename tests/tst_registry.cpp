// SPDX-License-Identifier: MIT
#include "testmain.h"

#include "about_hive.h"
#include "platform/hiveparser.h"
#include "platform/registry.h"

#include <QStringEncoder>

#include <unistd.h>

using namespace platform;
using lumivar::test::HiveFixtures;
using lumivar::test::kHiveHeader;

namespace {

// Ends in a newline, so a row appends its value lines directly after it. Callers of the registry
// name the same key without the root and the brackets, as SOFTWARE\Lumivar Test.
const QByteArray kTestKey = QByteArrayLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test]\n");

// Reads one value the way a caller of the registry does; the status of the
// open when that fails, else the status of the query.
struct Read {
    // Both statuses start at -1, which no row expects. When the open fails, status stays -1, so a
    // comparison of status with ERROR_FILE_NOT_FOUND also proves that the key was opened.
    long openStatus = -1;
    long status = -1;
    quint32 type = 0xffffffff;
    quint32 size = 0;
    QByteArray data;
};

// Opens the key below HKEY_LOCAL_MACHINE, queries one value and closes the handle again. A failed
// open returns early, as there is no handle to close then. The default buffer of 256 bytes is
// larger than the values read with it; a row that tests the size check passes its own bufferSize.
Read read(const QByteArray &key, const QByteArray &name, quint32 bufferSize = 256,
          quint32 access = KEY_READ) {
    Read r;
    HKEY h = 0;
    r.openStatus = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.constData(), 0, access, &h);
    if (r.openStatus != ERROR_SUCCESS)
        return r;
    // Filled with 0x7f rather than zeros, so that a byte the query did not write cannot pass for a
    // terminating NUL: "text" without its NUL but with size 5 would come back as "text\x7f".
    QByteArray buffer(bufferSize, '\x7f');
    // The size goes in as the room in the buffer and comes back as the size of the value.
    r.size = bufferSize;
    r.status = RegQueryValueExA(h, name.constData(), nullptr, &r.type,
                                reinterpret_cast<unsigned char *>(buffer.data()), &r.size);
    // After ERROR_MORE_DATA the size is that of the whole value and exceeds the buffer, so data
    // stays empty and just type and size are kept.
    if (r.status == ERROR_SUCCESS)
        r.data = buffer.left(r.size);
    RegCloseKey(h);
    return r;
}

} // namespace

// The tests work on two levels. Most write a hive file through mHives and then go through
// RegOpenKeyExA and RegQueryValueExA, which covers file access, rights and handles as well as the
// parser. The parsed... tests and notAnExport hand bytes straight to parseHive, which suits very
// large or deep input and questions about key paths.
class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every data row, so the hive set up for one row is reset before the
    // next row starts.
    void cleanup() { HiveFixtures::reset(); }
    void values_data();
    void values();
    void malformedLinesDefineNothing_data();
    void malformedLinesDefineNothing();
    void openStatus_data();
    void openStatus();
    void rightsFromModeBits_data();
    void rightsFromModeBits();
    void rightsFromGroupAndOtherBits_data();
    void rightsFromGroupAndOtherBits();
    void handles();
    void hiveIsReadAtEachOpen();
    void parsedKeys_data();
    void parsedKeys();
    void parsedValues_data();
    void parsedValues();
    void notAnExport_data();
    void notAnExport();
    void hiveOverTheLimitIsNotRead();

private:
    // Shared by the rows of the whole class. use() writes a hive, with a file mode if one is
    // given, and returns its path; the tests take an empty path as a failed set-up and stop the
    // row there.
    HiveFixtures mHives;
};

// Each row is a hive text, the value to ask for and the expected answer. The data column counts
// the NUL of a text, because the registry returns it as part of the value.
void TestRegistry::values_data() {
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<int>("openStatus");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");

    const QByteArray key("SOFTWARE\\Lumivar Test");
    const QByteArray h = kHiveHeader + kTestKey;
    // Fixes the key and an open status of 0, so these rows all expect the key to open. Rows that
    // expect ERROR_FILE_NOT_FOUND pass type 0 and no data, which values() does not look at for
    // that status.
    auto row = [&](const char *name, const QByteArray &hive, const QByteArray &valueName,
                   int status, int type, const QByteArray &data, int bufferSize = 256) {
        QTest::newRow(name) << hive << key << valueName << bufferSize << 0 << status << type
                            << data;
    };
    const int ok = ERROR_SUCCESS;
    // The explicit length 5 takes in the literal's own NUL; QByteArray("text") would hold four
    // bytes and not match.
    row("text carries its NUL", h + R"("Name"="text")", "Name", ok, REG_SZ, QByteArray("text", 5));
    row("escapes in text", h + R"("Name"="a\\b\"c")", "Name", ok, REG_SZ, QByteArray("a\\b\"c", 6));
    row("escapes in a name", h + R"("N\"a\\me"="x")", "N\"a\\me", ok, REG_SZ, QByteArray("x", 2));
    // The file holds "C:\\" with the closing quote right after a backslash. Backslashes have to be
    // taken in pairs: a reader that saw \" here as an escaped quote would run on past the end of
    // the text. The next row checks that the following line is still read.
    row("text ending in a backslash", h + R"("Dir"="C:\\")" + "\n\"Next\"=\"n\"\n", "Dir", ok,
        REG_SZ, QByteArray("C:\\", 4));
    row("line after a text ending in a backslash", h + R"("Dir"="C:\\")" + "\n\"Next\"=\"n\"\n",
        "Next", ok, REG_SZ, QByteArray("n", 2));
    // The hive is UTF-8 but the answer is in the local 8-bit encoding, so the expected bytes are
    // converted the same way and get their NUL by hand. The literal is split before the e because
    // \x9fe would be read as one longer hex escape.
    row("text in the 8-bit code page",
        h + "\"Name\"=\"Gr\xc3\xbc\xc3\x9f"
            "e\"",
        "Name", ok, REG_SZ,
        QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                          "e")
                .toLocal8Bit() +
            '\0');
    // 0x0000abcd is stored as cd ab 00 00.
    row("dword least significant byte first", h + R"("N"=dword:0000abcd)", "N", ok, REG_DWORD,
        QByteArray("\xcd\xab\x00\x00", 4));
    // The digits are hexadecimal: 100 is 0x100, stored as 00 01 00 00, not decimal 100, which
    // would give 64 00 00 00.
    row("dword of fewer digits", h + R"("N"=dword:100)", "N", ok, REG_DWORD,
        QByteArray("\x00\x01\x00\x00", 4));
    // Does not fit a signed 32-bit number, so the digits must be read as unsigned; it also covers
    // capital digits.
    row("dword with the top bit", h + R"("N"=dword:FFFFFFFF)", "N", ok, REG_DWORD,
        QByteArray("\xff\xff\xff\xff", 4));
    row("hex is binary", h + R"("B"=hex:01,02,ff)", "B", ok, REG_BINARY,
        QByteArray("\x01\x02\xff", 3));
    // A value without bytes still exists: the query succeeds with size 0 instead of reporting a
    // missing value.
    row("empty hex", h + R"("B"=hex:)", "B", ok, REG_BINARY, QByteArray(""));
    // The number in brackets is the type, 7 for REG_MULTI_SZ, and the bytes are returned as
    // listed. No NUL is added, unlike for quoted text.
    row("hex of a type keeps type and bytes", h + R"("M"=hex(7):61,00,00)", "M", ok, REG_MULTI_SZ,
        QByteArray("a\0\0", 3));
    // A backslash at the end of a line joins the next one, whose leading blanks are skipped. The
    // three lines here make one list of four bytes.
    row("hex continues over lines", h + "\"B\"=hex:01,02,\\\n    03,\\\n  04\n", "B", ok,
        REG_BINARY, QByteArray("\x01\x02\x03\x04", 4));
    // The @ sign stands for the default value, which is asked for with an empty name.
    row("default value", h + R"(@="dflt")", "", ok, REG_SZ, QByteArray("dflt", 5));
    row("key names ignore case",
        kHiveHeader + "[HKEY_LOCAL_MACHINE\\Software\\LUMIVAR test]\n\"Name\"=\"x\"", "Name", ok,
        REG_SZ, QByteArray("x", 2));
    row("root name ignores case",
        kHiveHeader + "[hkey_local_machine\\SOFTWARE\\Lumivar Test]\n\"Name\"=\"x\"", "Name", ok,
        REG_SZ, QByteArray("x", 2));
    row("value names ignore case", h + R"("NaMe"="x")", "nAmE", ok, REG_SZ, QByteArray("x", 2));
    row("later definition wins", h + "\"N\"=\"1\"\n\"N\"=\"2\"\n", "N", ok, REG_SZ,
        QByteArray("2", 2));
    // The key has two sections with another key's section between them. The value of the first
    // section must outlive the second one.
    row("sections of a key merge",
        h + "\"A\"=\"1\"\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\n" + kTestKey + "\"N\"=\"2\"\n", "A",
        ok, REG_SZ, QByteArray("1", 2));
    row("deletion removes an earlier value", h + "\"N\"=\"1\"\n\"N\"=-\n", "N",
        ERROR_FILE_NOT_FOUND, 0, {});
    row("REGEDIT4 header", "REGEDIT4\n\n" + kTestKey + R"("N"="4")", "N", ok, REG_SZ,
        QByteArray("4", 2));
    // The carriage return stands between the continuing backslash and the line feed, so it has to
    // be dropped before the line is checked for a trailing backslash.
    row("CRLF line ends",
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test]\r\n\"N\"=hex:01,\\\r\n  02\r\n",
        "N", ok, REG_BINARY, QByteArray("\x01\x02", 2));
    row("comment lines", h + ";\"N\"=\"c\"\n", "N", ERROR_FILE_NOT_FOUND, 0, {});
    // The four characters would fit, but the value needs five bytes with its NUL. The data given
    // here serves just for the size that values() expects back. The next row has exactly those
    // five bytes and succeeds.
    row("buffer too small", h + R"("Name"="text")", "Name", ERROR_MORE_DATA, REG_SZ,
        QByteArray("text", 5), 4);
    row("buffer just large enough", h + R"("Name"="text")", "Name", ok, REG_SZ,
        QByteArray("text", 5), 5);
    row("missing value", h + R"("Name"="text")", "Other", ERROR_FILE_NOT_FOUND, 0, {});
    row("values of another root are not machine values",
        h + "[HKEY_CURRENT_USER\\SOFTWARE\\Lumivar Test]\n\"Name\"=\"user\"\n", "Name",
        ERROR_FILE_NOT_FOUND, 0, {});
    // The key opens although no section names it, because its child does; the child's value must
    // not show up in it.
    row("a parent key exists through its child",
        kHiveHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test\\Child]\n\"Name\"=\"c\"\n",
        "Name", ERROR_FILE_NOT_FOUND, 0, {});

    // These rows are written out because row() fixes the key and a successful open. The status,
    // type and data in the rows that fail to open are fillers, as values() returns after the open
    // status.
    const int missing = ERROR_FILE_NOT_FOUND;
    QTest::newRow("missing key") << h + R"("Name"="x")" << QByteArray("SOFTWARE\\Missing")
                                 << QByteArray("Name") << 256 << missing << 0 << 0 << QByteArray();
    QTest::newRow("empty level in the key path")
        << h + R"("Name"="x")" << QByteArray("SOFTWARE\\\\Lumivar Test") << QByteArray("Name")
        << 256 << missing << 0 << 0 << QByteArray();
    QTest::newRow("key path with a leading backslash")
        << h + R"("Name"="x")" << QByteArray("\\SOFTWARE\\Lumivar Test") << QByteArray("Name")
        << 256 << missing << 0 << 0 << QByteArray();
    // The hive spells the key in UTF-8 with a capital letter, the caller in the local 8-bit
    // encoding with a small one. Both must be decoded before they are folded, since folding ASCII
    // bytes alone would not match them.
    const QByteArray umlautKey = QString::fromUtf8("SOFTWARE\\\xc3\xa4rger").toLocal8Bit();
    QTest::newRow("non-ASCII key names ignore case")
        << kHiveHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\xc3\x84RGER]\n\"N\"=\"u\"\n"
        << umlautKey << QByteArray("N") << 256 << ok << ok << int(REG_SZ) << QByteArray("u", 2);
}

void TestRegistry::values() {
    QFETCH(QByteArray, hive);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, name);
    QFETCH(int, bufferSize);
    QFETCH(int, openStatus);
    QFETCH(int, status);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    // Stops here if the hive could not be written; otherwise a row that expects a missing key
    // could pass for the wrong reason.
    QVERIFY(!mHives.use(hive).isEmpty());

    const Read r = read(key, name, quint32(bufferSize));
    QCOMPARE(r.openStatus, long(openStatus));
    if (openStatus != ERROR_SUCCESS)
        return;
    QCOMPARE(r.status, long(status));
    // A missing value has neither type nor data, so for ERROR_FILE_NOT_FOUND the status alone is
    // compared.
    if (status == ERROR_SUCCESS) {
        QCOMPARE(r.type, quint32(type));
        QCOMPARE(r.data, data);
        QCOMPARE(r.size, quint32(data.size()));
    } else if (status == ERROR_MORE_DATA) {
        QCOMPARE(r.type, quint32(type));
        QCOMPARE(r.size, quint32(data.size())); // the size needed
    }
}

// Each bad text is put between a good value before it and one after it. afterSurvives is true
// where the damage must stay within its own value, and false where the bad text ends the section,
// so that later lines belong to no key that is read.
void TestRegistry::malformedLinesDefineNothing_data() {
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("afterSurvives");
    const QByteArray after("\"After\"=\"a\"\n");
    auto row = [&](const char *name, const QByteArray &bad, bool survives = true) {
        QTest::newRow(name) << bad << after << survives;
    };
    // The missing quote must not be sought on the next line, or the value After would be
    // swallowed.
    row("unterminated text", R"("Bad"="abc)");
    row("unknown escape", R"("Bad"="a\qb")");
    row("text followed by junk", R"("Bad"="abc" junk)");
    row("unquoted name", R"(Bad="x")");
    row("unterminated name", R"("Bad="x)");
    row("no equals sign", R"("Bad" "x")");
    // Eight hexadecimal digits fill the 32 bits; a ninth makes the value invalid, it is not cut
    // off.
    row("dword of nine digits", R"("Bad"=dword:123456789)");
    row("dword with junk", R"("Bad"=dword:12zz)");
    row("empty dword", R"("Bad"=dword:)");
    // A general number parser may accept a sign and turn -1 into ffffffff, so the digits need a
    // check of their own.
    row("signed dword", R"("Bad"=dword:-1)");
    row("hex byte of three digits", R"("Bad"=hex:01,123)");
    row("hex with a bad byte", R"("Bad"=hex:01,zz,02)");
    row("hex with a trailing comma", R"("Bad"=hex:01,)");
    row("hex of a bad type", R"("Bad"=hex(zz):01)");
    row("hex of a type without colon", R"("Bad"=hex(1)01)");
    row("unknown kind of data", R"("Bad"=qword:1)");
    row("text that is not valid UTF-8", "\"Bad\"=\"\xff\xfe\"");
    // The fault is on the second line, yet the whole value is dropped, including the byte 01 that
    // was read before it.
    row("continued hex broken by invalid text", "\"Bad\"=hex:01,\\\n\xff\xfe,02");
    // A dword does not continue over lines as a hex list does. Neither half defines anything, and
    // the line after them is read as usual.
    row("continued dword", "\"Bad\"=dword:0000\\\n0001");
    row("continued hex with a bad byte", "\"Bad\"=hex:01,\\\n  0g");
    // A broken header still ends the section before it. Otherwise Bad and After would be added to
    // the test key.
    row("values after a header without its bracket",
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test\n\"Bad\"=\"x\"", false);
    row("values after a header with an empty level",
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\Lumivar Test]\n\"Bad\"=\"x\"", false);
    // The test also finds Before unchanged, so this header ends the section but does not take away
    // values the key already has.
    row("values after a key deletion",
        "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test]\n\"Bad\"=\"x\"", false);
    row("values after another root", "[HKEY_USERS\\SOFTWARE\\Lumivar Test]\n\"Bad\"=\"x\"", false);
    // Here no line follows that could complete the list. After is absent because this row does not
    // write it.
    QTest::newRow("continued hex at the end of the file")
        << QByteArray("\"Bad\"=hex:01,\\") << QByteArray() << false;
}

void TestRegistry::malformedLinesDefineNothing() {
    QFETCH(QByteArray, bad);
    QFETCH(QByteArray, after);
    QFETCH(bool, afterSurvives);
    QVERIFY(
        !mHives.use(kHiveHeader + kTestKey + "\"Before\"=\"b\"\n" + bad + "\n" + after).isEmpty());
    const QByteArray key("SOFTWARE\\Lumivar Test");

    // ERROR_FILE_NOT_FOUND as the query's status means that the key itself did open, see Read.
    QCOMPARE(read(key, "Bad").status, ERROR_FILE_NOT_FOUND);
    const Read before = read(key, "Before");
    QCOMPARE(before.status, ERROR_SUCCESS);
    QCOMPARE(before.data, QByteArray("b", 2));
    const Read a = read(key, "After");
    if (afterSurvives) {
        QCOMPARE(a.status, ERROR_SUCCESS);
        QCOMPARE(a.data, QByteArray("a", 2));
    } else {
        QCOMPARE(a.status, ERROR_FILE_NOT_FOUND);
    }
}

// The status tells the failures apart: no file or no such key gives ERROR_FILE_NOT_FOUND, a file
// that may not be read ERROR_ACCESS_DENIED, and a file that is no registry export ERROR_BADDB.
void TestRegistry::openStatus_data() {
    QTest::addColumn<QByteArray>("hive"); // written unless null
    QTest::addColumn<QString>("path");    // used when no hive is written
    QTest::addColumn<int>("mode");
    QTest::addColumn<quintptr>("root");
    QTest::addColumn<QByteArray>("subKey");
    QTest::addColumn<int>("status");

    const QByteArray good = kHiveHeader + kTestKey + "\"N\"=\"x\"\n";
    const QByteArray key("SOFTWARE\\Lumivar Test");
    // Held as a quintptr because Qt Test checks that the type streamed into a row is the type of
    // its column.
    const quintptr hklm = HKEY_LOCAL_MACHINE;
    QTest::newRow("good hive") << good << QString() << 0644 << hklm << key << 0;
    // The null sub-key is passed on as a null pointer, which opens the root itself.
    QTest::newRow("the root itself") << good << QString() << 0644 << hklm << QByteArray() << 0;
    QTest::newRow("missing hive file") << QByteArray() << QStringLiteral("no-such.reg") << 0 << hklm
                                       << key << int(ERROR_FILE_NOT_FOUND);
    QTest::newRow("hive in a missing directory")
        << QByteArray() << QStringLiteral("no-such-dir/machine.reg") << 0 << hklm << key
        << int(ERROR_FILE_NOT_FOUND);
    QTest::newRow("hive path names a directory")
        << QByteArray() << QStringLiteral(".") << 0 << hklm << key << int(ERROR_ACCESS_DENIED);
    // The row is not skipped for root, who can open a file of mode 0000, so the refusal has to
    // come from the mode bits and not just from a failed open.
    QTest::newRow("hive without read bits")
        << good << QString() << 0000 << hklm << key << int(ERROR_ACCESS_DENIED);
    QTest::newRow("hive without the header")
        << (kTestKey + "\"N\"=\"x\"\n") << QString() << 0644 << hklm << key << int(ERROR_BADDB);
    // One empty line before the header is enough to refuse the file: the header must be the first
    // line.
    QTest::newRow("header on a later line")
        << ("\n" + good) << QString() << 0644 << hklm << key << int(ERROR_BADDB);
    // QByteArray("") is empty but not null, so openStatus() writes a file of no bytes. A null
    // array would make it use the path column instead.
    QTest::newRow("empty hive file")
        << QByteArray("") << QString() << 0644 << hklm << key << int(ERROR_BADDB);
    // The length is given because the first byte is a NUL; without it the array would be empty and
    // repeat the row above.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x13\x37", 4) << QString() << 0644 << hklm
                                 << key << int(ERROR_BADDB);
    // The same good hive as UTF-16, with the byte order mark in front that tells the reader its
    // encoding.
    QString text = QString::fromLatin1(good);
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16 export")
        << QByteArray(utf16(text)) << QString() << 0644 << hklm << key << 0;
    // A valid export without keys: the file is accepted and the key is missing, which differs from
    // ERROR_BADDB.
    QTest::newRow("header only") << kHiveHeader << QString() << 0644 << hklm << key
                                 << int(ERROR_FILE_NOT_FOUND);
    QTest::newRow("another root has no hive")
        << good << QString() << 0644 << quintptr(HKEY_CURRENT_USER) << key
        << int(ERROR_FILE_NOT_FOUND);
    QTest::newRow("unknown handle")
        << good << QString() << 0644 << quintptr(0x1234567) << key << int(ERROR_INVALID_HANDLE);
}

void TestRegistry::openStatus() {
    QFETCH(QByteArray, hive);
    QFETCH(QString, path);
    QFETCH(int, mode);
    QFETCH(quintptr, root);
    QFETCH(QByteArray, subKey);
    QFETCH(int, status);
    if (hive.isNull())
        HiveFixtures::useFile(mHives.dir() + QLatin1Char('/') + path);
    else
        QVERIFY(!mHives.use(hive, mode_t(mode)).isEmpty());

    // Starts as a value other than 0, so that the check below proves that a failed open sets the
    // handle to 0.
    HKEY h = 0xdead;
    QCOMPARE(RegOpenKeyExA(root, subKey.isNull() ? nullptr : subKey.constData(), 0, KEY_READ, &h),
             long(status));
    if (status == ERROR_SUCCESS) {
        QVERIFY(h != 0);
        QCOMPARE(RegCloseKey(h), ERROR_SUCCESS);
    } else {
        QCOMPARE(h, HKEY(0));
    }
}

// The caller owns the file here, so the first digit of the mode decides. 0x2003F asks for all
// rights and 0x20019 for the read rights. A right to change the key needs the write bit, the
// others need the read bit.
void TestRegistry::rightsFromModeBits_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("access");
    QTest::addColumn<int>("status");
    const int denied = ERROR_ACCESS_DENIED;
    QTest::newRow("owner may write: all rights") << 0644 << quint32(0x2003F) << 0;
    QTest::newRow("read-only: all rights refused") << 0444 << quint32(0x2003F) << denied;
    QTest::newRow("read-only: read rights") << 0444 << quint32(0x20019) << 0;
    QTest::newRow("read-only: set value") << 0444 << KEY_SET_VALUE << denied;
    QTest::newRow("read-only: create sub-key") << 0444 << KEY_CREATE_SUB_KEY << denied;
    QTest::newRow("read-only: create link") << 0444 << KEY_CREATE_LINK << denied;
    QTest::newRow("read-only: enumerate and notify")
        << 0444 << (KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) << 0;
    // In 0446 others may write, but the caller is the owner, whose digit 4 allows reading alone.
    // The digits are not combined.
    QTest::newRow("owner's bits decide, not the others'") << 0446 << quint32(0x2003F) << denied;
    QTest::newRow("write-only: read rights") << 0244 << quint32(0x20019) << denied;
    QTest::newRow("no rights asked") << 0444 << quint32(0) << 0;
}

void TestRegistry::rightsFromModeBits() {
    QFETCH(int, mode);
    QFETCH(quint32, access);
    QFETCH(int, status);
    QVERIFY(!mHives.use(kHiveHeader + kTestKey + "\"N\"=\"x\"\n", mode_t(mode)).isEmpty());
    HKEY h = 0;
    QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumivar Test", 0, access, &h),
             long(status));
    // A refused open leaves h at 0, so there is a handle to close only in the rows that succeed.
    if (h)
        RegCloseKey(h);
}

// The digit under test differs from the other two. In 0464 the group alone may write, and in 0646
// everyone but the group, so a check that used the wrong digit would give the opposite status.
void TestRegistry::rightsFromGroupAndOtherBits_data() {
    QTest::addColumn<bool>("callersGroup");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    const int denied = ERROR_ACCESS_DENIED;
    QTest::newRow("group may write") << true << 0464 << 0;
    QTest::newRow("group may only read") << true << 0646 << denied;
    QTest::newRow("others may write") << false << 0446 << 0;
    QTest::newRow("others may only read") << false << 0664 << denied;
}

void TestRegistry::rightsFromGroupAndOtherBits() {
    if (geteuid() != 0)
        QSKIP("giving a file to another owner needs root");
    QFETCH(bool, callersGroup);
    QFETCH(int, mode);
    QFETCH(int, status);
    const QString path = mHives.use(kHiveHeader + kTestKey + "\"N\"=\"x\"\n", mode_t(mode));
    QVERIFY(!path.isEmpty());
    // The file goes to a user who is not the caller, so the owner's digit no longer applies and
    // the group decides which of the other two does.
    const uid_t nobody = 65534;
    const gid_t group = callersGroup ? getegid() : gid_t(65534);
    // If the caller's own group were 65534, both kinds of row would give the file the same group
    // and no longer test different digits.
    QVERIFY(!callersGroup || group != 65534);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody, group), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    HKEY h = 0;
    QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumivar Test", 0, 0x2003F, &h),
             long(status));
    if (h)
        RegCloseKey(h);
}

void TestRegistry::handles() {
    QVERIFY(!mHives
                 .use(kHiveHeader + kTestKey + "@=\"dflt\"\n" +
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test\\Child]\n\"C\"=\"c\"\n")
                 .isEmpty());
    HKEY h = 0;
    QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumivar Test", 0, KEY_READ, nullptr),
             ERROR_INVALID_PARAMETER);
    QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumivar Test", 0, KEY_READ, &h),
             ERROR_SUCCESS);

    // A null name is the default value; null data asks for the size only.
    quint32 type = 0, size = 0;
    QCOMPARE(RegQueryValueExA(h, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    QCOMPARE(type, REG_SZ);
    QCOMPARE(size, 5u);
    unsigned char buffer[16] = {};
    quint32 reserved = 0;
    size = sizeof buffer;
    // The same handle and the default value were just queried with success, so the refusals here
    // come from the arguments: reserved must be null, and a data buffer needs a size.
    QCOMPARE(RegQueryValueExA(h, "", &reserved, &type, buffer, &size), ERROR_INVALID_PARAMETER);
    QCOMPARE(RegQueryValueExA(h, "", nullptr, &type, buffer, nullptr), ERROR_INVALID_PARAMETER);

    // A key below an open key.
    HKEY child = 0;
    // The path is relative to h and has no root or parent in it; its case is ignored as in a full
    // path.
    QCOMPARE(RegOpenKeyExA(h, "child", 0, KEY_READ, &child), ERROR_SUCCESS);
    size = sizeof buffer;
    QCOMPARE(RegQueryValueExA(child, "C", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), int(size)), QByteArray("c", 2));
    QCOMPARE(RegCloseKey(child), ERROR_SUCCESS);

    // Closed handles are dead.
    QCOMPARE(RegCloseKey(h), ERROR_SUCCESS);
    QCOMPARE(RegCloseKey(h), ERROR_INVALID_HANDLE);
    size = sizeof buffer;
    QCOMPARE(RegQueryValueExA(h, "", nullptr, &type, buffer, &size), ERROR_INVALID_HANDLE);
    // A predefined root can be closed without effect: the open that follows uses it again.
    QCOMPARE(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

    // Reading values needs the query right.
    QCOMPARE(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumivar Test", 0, KEY_ENUMERATE_SUB_KEYS, &h),
        ERROR_SUCCESS);
    size = sizeof buffer;
    // The open with another right succeeded, so it is the query that checks the rights the handle
    // was opened with.
    QCOMPARE(RegQueryValueExA(h, "", nullptr, &type, buffer, &size), ERROR_ACCESS_DENIED);
    QCOMPARE(RegCloseKey(h), ERROR_SUCCESS);
}

// Both contents have the same length, so an answer kept from the first open and checked by file
// size alone would still be "1".
void TestRegistry::hiveIsReadAtEachOpen() {
    const QString path = mHives.use(kHiveHeader + kTestKey + "\"N\"=\"1\"\n");
    QVERIFY(!path.isEmpty());
    QCOMPARE(read("SOFTWARE\\Lumivar Test", "N").data, QByteArray("1", 2));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kHiveHeader + kTestKey + "\"N\"=\"2\"\n");
    // Closing writes out what QFile has buffered; before that the next open might find the file
    // empty.
    file.close();
    QCOMPARE(read("SOFTWARE\\Lumivar Test", "N").data, QByteArray("2", 2));
}

// Key paths as parseHive answers them, straight from the bytes.
void TestRegistry::parsedKeys_data() {
    // hasKey() is asked with paths that leave out the root and are already case-folded; the empty
    // path is the root itself.
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    const QByteArray h = kHiveHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test\\Child]\n";
    QTest::newRow("the key named") << h << "software\\lumivar test\\child" << true;
    QTest::newRow("a level above it") << h << "software\\lumivar test" << true;
    QTest::newRow("the top level") << h << "software" << true;
    QTest::newRow("the root, always") << QByteArray(kHiveHeader) << QString() << true;
    // A prefix counts as a key just where it ends at a backslash: "software" does, "soft" does
    // not.
    QTest::newRow("part of a level's name is no key") << h << "soft" << false;
    QTest::newRow("a longer name is no key") << h << "software\\lumivar testing" << false;
    QTest::newRow("a level below it") << h << "software\\lumivar test\\child\\x" << false;
    QTest::newRow("names are case-folded")
        << kHiveHeader + "[hkey_local_machine\\SOFTWARE\\\xc3\x84RGER]\n"
        << QString::fromUtf8("software\\\xc3\xa4rger") << true;
    QTest::newRow("the root named alone") << kHiveHeader + "[HKEY_LOCAL_MACHINE]\n"
                                          << QString() << true;
    QTest::newRow("another root defines nothing") << kHiveHeader + "[HKEY_CURRENT_USER\\SOFTWARE]\n"
                                                  << "software" << false;
    QTest::newRow("a header with an empty level defines nothing")
        << kHiveHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\X]\n"
        << "software" << false;
    QTest::newRow("a header ending in a backslash defines nothing")
        << kHiveHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\]\n"
        << "software" << false;
    QTest::newRow("a key deletion defines nothing")
        << kHiveHeader + "[-HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
        << "software" << false;
    // The header without its bracket ends with its line, so the next header is read from its own
    // start.
    QTest::newRow("a later section after a broken one")
        << kHiveHeader + "[HKEY_LOCAL_MACHINE\\Bad\n[HKEY_LOCAL_MACHINE\\Good]\n"
        << "good" << true;

    // One key of a great many levels: every level above it is a key, and
    // none of them is stored on its own.
    QByteArray deep = kHiveHeader + "[HKEY_LOCAL_MACHINE";
    QString deepPath;
    for (int i = 0; i < 100000; ++i) {
        deep += "\\k";
        deepPath += i ? QStringLiteral("\\k") : QStringLiteral("k");
    }
    deep += "]\n\"V\"=\"deep\"\n";
    QTest::newRow("a key 100000 levels deep") << deep << deepPath << true;
    // The path has 199999 characters, a k at each even index. Half of that is 99999, so the cut
    // ends on a k, at level 50000, and not on a backslash.
    QTest::newRow("a level half way down it") << deep << deepPath.left(deepPath.size() / 2) << true;
    QTest::newRow("a level below it") << deep << deepPath + QStringLiteral("\\k") << false;
}

void TestRegistry::parsedKeys() {
    QFETCH(QByteArray, hive);
    QFETCH(QString, path);
    QFETCH(bool, exists);
    const std::optional<Hive> parsed = parseHive(hive);
    QVERIFY(parsed);
    QCOMPARE(parsed->hasKey(path), exists);
}

void TestRegistry::parsedValues_data() {
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type"); // -1: no such value
    QTest::addColumn<QByteArray>("data");
    const QString key = QStringLiteral("software\\lumivar test");
    const QByteArray h = kHiveHeader + kTestKey;
    QTest::newRow("text") << h + "\"Name\"=\"x\"\n"
                          << key << "name" << int(REG_SZ) << QByteArray("x", 2);
    // The value B of the key between the two sections must neither show up here nor replace the 3.
    QTest::newRow("a section read twice adds up")
        << h + "\"A\"=\"1\"\n[HKEY_LOCAL_MACHINE\\X]\n\"B\"=\"2\"\n" + kTestKey + "\"B\"=\"3\"\n"
        << key << "b" << int(REG_SZ) << QByteArray("3", 2);
    QTest::newRow("the first time's values stay")
        << h + "\"A\"=\"1\"\n[HKEY_LOCAL_MACHINE\\X]\n" + kTestKey + "\"B\"=\"3\"\n"
        << key << "a" << int(REG_SZ) << QByteArray("1", 2);
    // The deletion stands in a later section of the key and still removes the value from the first
    // one.
    QTest::newRow("a later deletion removes") << h + "\"A\"=\"1\"\n" + kTestKey + "\"A\"=-\n"
                                              << key << "a" << -1 << QByteArray();
    QTest::newRow("values of another key are not this key's")
        << h + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lumivar Test\\Child]\n\"C\"=\"c\"\n"
        << key << "c" << -1 << QByteArray();
    QTest::newRow("values under a header not read are no key's")
        << h + "\"A\"=\"1\"\n[HKEY_CURRENT_USER\\Software\\Lumivar Test]\n\"B\"=\"2\"\n"
        << key << "b" << -1 << QByteArray();
    QTest::newRow("values before the first header are no key's")
        << kHiveHeader + "\"A\"=\"1\"\n" + kTestKey << key << "a" << -1 << QByteArray();
    // The lines after the broken header belong to no key. If they still went to the test key, A
    // would change from 1 to 0.
    QTest::newRow("values under a broken header are not the key's before it")
        << h + "\"A\"=\"1\"\n[HKEY_LOCAL_MACHINE\\\\X]\n\"A\"=\"0\"\n"
        << key << "a" << int(REG_SZ) << QByteArray("1", 2);
    // The length is in bytes, two for each UTF-16 unit, and the 14 counts the characters of the
    // value line with its CR and LF. It has to change with that line. utf16() gives the machine's
    // own byte order, so the mark ff fe fits a little-endian machine.
    QTest::newRow("UTF-16 with a byte order mark")
        << QByteArray("\xff\xfe") +
               QByteArray(
                   reinterpret_cast<const char *>(
                       QString::fromLatin1(kHiveHeader + kTestKey + "\"N\"=dword:2a\r\n").utf16()),
                   (kHiveHeader.size() + kTestKey.size() + 14) * 2)
        << key << "n" << int(REG_DWORD) << QByteArray("\x2a\0\0\0", 4);

    // A byte list of several MiB on one line, and one continued over many.
    const QByteArray big(3 * 1024 * 1024, '\xab');
    // toHex(',') writes two digits per byte with commas between, so 3 MiB of data become a line of
    // over 9 million characters.
    QTest::newRow("a byte list of 3 MiB on one line") << h + "\"B\"=hex:" + big.toHex(',') + "\n"
                                                      << key << "b" << int(REG_BINARY) << big;
    QByteArray continued = h + "\"B\"=hex:";
    // Each round adds one byte and a continued line, and the last byte ends the list: 50001 bytes
    // in all.
    for (int i = 0; i < 50000; ++i)
        continued += "ab,\\\n  ";
    continued += "ab\n";
    QTest::newRow("a byte list continued over 50000 lines")
        << continued << key << "b" << int(REG_BINARY) << QByteArray(50001, '\xab');
}

void TestRegistry::parsedValues() {
    QFETCH(QByteArray, hive);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    const std::optional<Hive> parsed = parseHive(hive);
    QVERIFY(parsed);
    const HiveValues values = parsed->values(path);
    // A type of -1 stands for a value that must be absent; in the other rows it must be present
    // before its type and data are compared.
    QCOMPARE(values.contains(name), type >= 0);
    if (type >= 0) {
        QCOMPARE(values.value(name).type, quint32(type));
        QCOMPARE(values.value(name).data, data);
    }
}

void TestRegistry::notAnExport_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isExport");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("no header") << QByteArray(kTestKey) << false;
    QTest::newRow("a header that is not valid UTF-8")
        << QByteArray("REGEDIT4\xff\n") + kTestKey << false;
    // After the byte order mark come the letter R and the unit 0xDC00, the second half of a
    // surrogate pair without its first. The length is explicit because the bytes contain NULs.
    QTest::newRow("UTF-16 that cannot be decoded") << QByteArray("\xff\xfeR\0\x00\xdc", 6) << false;
    QTest::newRow("the older header") << QByteArray("REGEDIT4\r\n") << true;
    QTest::newRow("UTF-8 byte order mark") << "\xEF\xBB\xBF" + kHiveHeader << true;

    QByteArray atLimit = kHiveHeader + kTestKey;
    atLimit += "\"V\"=hex:";
    // Fills up with blanks between the colon and the byte; the 3 leaves room for "01" and the line
    // end. The blanks are accepted, so the size alone decides between this row and the next.
    atLimit += QByteArray(kLargestHive - atLimit.size() - 3, ' ');
    atLimit += "01\n";
    // Checks the padding sum: if it were off by one, the two rows below would no longer lie on
    // either side of the limit.
    QCOMPARE(atLimit.size(), kLargestHive);
    QTest::newRow("an export of the largest size") << atLimit << true;
    QTest::newRow("one byte more") << atLimit + ' ' << false;
}

void TestRegistry::notAnExport() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isExport);
    QCOMPARE(parseHive(bytes).has_value(), isExport);
}

// A file larger than any export is refused without reading it: a sparse file
// of 1 GiB with a good header and key answers at once, and nothing of it is
// held.
void TestRegistry::hiveOverTheLimitIsNotRead() {
    const QString path = mHives.use(kHiveHeader + kTestKey);
    QVERIFY(!path.isEmpty());
    // Lengthens the small valid file to 1073741824 bytes; the added part is a hole that reads as
    // zeros and takes up no disk space where the file system supports it.
    QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t(1) << 30), 0);
    HKEY h = 0xdead;
    QCOMPARE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lumivar Test", 0, KEY_READ, &h),
             ERROR_BADDB);
    QCOMPARE(h, HKEY(0));
}

LUMIVAR_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
