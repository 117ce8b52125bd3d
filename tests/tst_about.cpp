// SPDX-License-Identifier: MIT
#include "testmain.h"

#include "direction.h"

#include "about/frmabout.h"
#include "about/keyvalue.h"
#include "about_hive.h"
#include "platform/appinfo.h"
#include "platform/registry.h"
#include "run/application.h"
#include "toolkit/controlerror.h"
#include "toolkit/twips.h"
#include "toolkit/windowstyle.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

using lumivar::test::HiveFixtures;
using lumivar::test::kHiveHeader;

namespace {

// Both key lines end in a newline, so a row can append its `"NAME"=value` lines directly. The
// doubled backslashes are C++ escapes; the hive text holds single ones. PATH under this key is the
// full path of the tool itself.
const QByteArray kFirstKey =
    QByteArrayLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n");
// Unlike PATH, the MSINFO value under this key names a directory, in which the launcher looks for
// the tool's file. initTestCase() puts `hardinfo` into one such directory and leaves another
// empty.
const QByteArray kSecondKey =
    QByteArrayLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Answers the next message box with OK, noting what it showed. Armed just
// before the step that may show one; it does nothing when none comes up.
class MessageAnswer : public QObject {
public:
    // The zero timer fires in the next event loop to run. When the following step opens a message
    // box, that is the box's own loop, inside the call that shows it, so arm() has to come before
    // that step. With no modal widget, or one that is no message box, the cast gives null and
    // nothing is counted. Each call serves one box at most.
    void arm() {
        QTimer::singleShot(0, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            ++count;
            text = box->text();
            title = box->windowTitle();
            hasIcon = box->icon() != QMessageBox::NoIcon || !box->iconPixmap().isNull();
            // The click ends the box's event loop, so everything to be checked is copied from the
            // box before it.
            box->button(QMessageBox::Ok)->click();
        });
    }
    // Adds up over all calls of arm(); 0 after the step means that no box came up.
    int count = 0;
    QString text;
    QString title;
    bool hasIcon = false;
};

// A dialog counts as active while its owner still is, so wait for the box
// itself to become the active window before sending it keys.
bool becameActive(QWidget *box) {
    // Returns false when the box is still not active at the end of qWaitFor()'s time limit, so
    // callers wrap the call in QVERIFY.
    return QTest::qWaitFor([box] { return QApplication::activeWindow() == box; });
}

// Each of the four values is converted by itself, so the right edge is the converted left plus the
// converted width, not the conversion of their sum. At 15 twips a pixel, 240, 240, 540, 540 gives
// a 36-pixel square at 16, 16.
QRect pixelRect(double left, double top, double width, double height) {
    using namespace tk::twips;
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

} // namespace

// Qt Test finds the slots by name: initTestCase() runs once, init() and cleanup() run around every
// data row, and a `_data` slot fills the table for the slot it is named after. The rows share the
// two scripts written at the start. What a row sees is set by the hive it installs, and which
// script ran is read from marker files.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Qt Test calls this after a failed row too, so the reset happens even when a check left the
    // test function early.
    void cleanup() { HiveFixtures::reset(); }
    void keyValueText_data();
    void keyValueText();
    void launcher_data();
    void launcher();
    void boxShowsTitleAndVersionEachTime();
    void boxComposition_data();
    void boxComposition();
    void separatorFollowsThePalette_data();
    void separatorFollowsThePalette();
    void boxFollowsItsOwner();
    void boxCloses_data();
    void boxCloses();
    void focusStartsOnOkEachTime();
    void enterOnSysInfoRunsTheLauncher_data();
    void enterOnSysInfoRunsTheLauncher();

private:
    // Only builds the path. The tools run as separate processes, so the existence of this file is
    // how a test learns that one was started.
    QString marker(const QString &tool) const {
        return mTools.filePath(QStringLiteral("ran-") + tool);
    }
    QByteArray resolve(QByteArray text) const;
    void whileShown(QWidget *owner, const std::function<void(frmAbout *)> &inspect);

    HiveFixtures mHives;
    QTemporaryDir mTools;
    QString mFirstTool; // a full path for the first lookup
    QString mSecondDir; // a directory holding the tool file
    QString mEmptyDir;  // a directory without it
};

// Writes two scripts with markers of their own, so that a test can tell which lookup led to the
// start. The empty directory really exists: a row using it tests a missing tool, not a missing
// directory.
void TestAbout::initTestCase() {
    QVERIFY(mTools.isValid());
    // The tool started is a script of our own that notes that it ran.
    auto writeTool = [this](const QString &path, const QString &name) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The colon is the shell's command that does nothing, so the redirection alone creates an
        // empty marker file. The single quotes keep a path with spaces in one piece.
        file.write("#!/bin/sh\n: > '" + QFile::encodeName(marker(name)) + "'\n");
        file.close();
        // Without the execute bits the script could not be started as a program. A failure here
        // reaches the QVERIFY around the helper's call.
        return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                   QFile::ExeOther);
    };
    mFirstTool = mTools.filePath(QStringLiteral("first/tool"));
    mSecondDir = mTools.filePath(QStringLiteral("second"));
    mEmptyDir = mTools.filePath(QStringLiteral("empty"));
    QVERIFY(writeTool(mFirstTool, QStringLiteral("first")));
    QVERIFY(writeTool(mSecondDir + QStringLiteral("/hardinfo"), QStringLiteral("second")));
    QVERIFY(QDir().mkpath(mEmptyDir));
}

void TestAbout::init() {
    // Markers outlast the row that made them. One left over would satisfy a later row's wait for
    // its tool, or fail its check that the tool did not run. Removing a file that is not there
    // does no harm.
    QFile::remove(marker(QStringLiteral("first")));
    QFile::remove(marker(QStringLiteral("second")));
}

// Puts this run's temporary paths in place of the rows' placeholders, working on a copy of the
// text. @FIRSTHEX@ becomes the bytes of the first path as a hive's hex list: `/t` gives `2f,74`.
// @FIRST@ ends in its own @ and so never matches the start of @FIRSTHEX@.
QByteArray TestAbout::resolve(QByteArray text) const {
    QByteArray hex;
    for (char c : mFirstTool.toLocal8Bit())
        hex += QByteArray(1, c).toHex() + ',';
    // Drops the comma after the last byte, since the row that uses the list supplies the next one
    // itself.
    hex.chop(1);
    return text.replace("@FIRSTHEX@", hex)
        .replace("@FIRST@", mFirstTool.toLocal8Bit())
        .replace("@SECOND@", mSecondDir.toLocal8Bit())
        .replace("@EMPTY@", mEmptyDir.toLocal8Bit());
}

// Runs `inspect` once the About box is up, then closes the box if it is
// still open, so that a failed check never leaves the test waiting.
void TestAbout::whileShown(QWidget *owner, const std::function<void(frmAbout *)> &inspect) {
    // Stays false when the timer found no visible box, so a box that never came up fails the test
    // instead of skipping its checks unnoticed.
    bool ran = false;
    // ShowModal() blocks until the box closes, so the timer has to be set before it and fires in
    // the box's event loop. The locals captured by reference are still alive then.
    QTimer::singleShot(0, this, [&] {
        frmAbout *box = frmAbout::instance();
        if (box && box->isVisible()) {
            ran = true;
            inspect(box);
        }
        // Checked again because `inspect` may have closed the box itself. A failed QVERIFY in
        // `inspect` returns only from that lambda, so control still gets here.
        if (box && box->isVisible())
            box->reject();
    });
    frmAbout::ShowModal(owner);
    QVERIFY(ran);
}

// `data` is only the start of the buffer; keyValueText() fills the rest with zeros. `throws` marks
// the rows that expect a tk::ControlError, whose `text` is not looked at.
void TestAbout::keyValueText_data() {
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("throws");
    using namespace platform;
    const QString caller = QStringLiteral("caller's text");
    // The length 8 takes in the seven characters, the inner NUL among them, and the literal's
    // closing NUL. Without a length the array would end at the first NUL and `def` would never
    // reach the reader.
    QTest::newRow("text cut at the first NUL")
        << REG_SZ << QByteArray("abc\0def", 8) << QStringLiteral("abc") << false;
    // The literal is split before the `e` because a hex escape takes every hex digit that follows:
    // `\x9fe` would be read as one number.
    QTest::newRow("text from the 8-bit code page") << REG_SZ
                                                   << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                                        "e")
                                                          .toLocal8Bit()
                                                   << QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                                        "e")
                                                   << false;
    // The lowest byte comes first: 0 + 1 * 256 = 256. In the next row the 1 stands in the fourth
    // byte and counts 16777216, which a reader of fewer bytes would miss.
    QTest::newRow("number 256 from all four bytes")
        << REG_DWORD << QByteArray("\x00\x01\x00\x00", 4) << QStringLiteral("256") << false;
    QTest::newRow("number in the top byte")
        << REG_DWORD << QByteArray("\x00\x00\x00\x01", 4) << QStringLiteral("16777216") << false;
    QTest::newRow("number with the top bit is unsigned")
        << REG_DWORD << QByteArray("\xff\xff\xff\xff", 4) << QStringLiteral("4294967295") << false;
    // With no data of its own, the row reads four zero bytes from the zero-filled buffer.
    QTest::newRow("number zero") << REG_DWORD << QByteArray() << QStringLiteral("0") << false;
    QTest::newRow("binary keeps the caller's text")
        << REG_BINARY << QByteArray("\x01\x02", 2) << caller << false;
    QTest::newRow("several texts keep the caller's text")
        << REG_MULTI_SZ << QByteArray("a\0b\0", 4) << caller << false;
    // These 1024 bytes have to fill the whole buffer. Were about::kValueBufferSize larger, a zero
    // would remain behind them and nothing would be thrown.
    QTest::newRow("text without a NUL") << REG_SZ << QByteArray(1024, 'a') << QString() << true;
    // Together with the short binary row above, this shows that the missing NUL counts for types
    // whose data is not turned into text as well.
    QTest::newRow("binary without a NUL")
        << REG_BINARY << QByteArray(1024, '\x01') << QString() << true;
}

void TestAbout::keyValueText() {
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(bool, throws);
    QByteArray buffer(int(about::kValueBufferSize), '\0');
    // Overwrites as many bytes as it inserts, so the buffer keeps its size as long as `data` is no
    // longer than it.
    buffer.replace(0, data.size(), data);
    const QString caller = QStringLiteral("caller's text");
    if (throws)
        QVERIFY_THROWS_EXCEPTION(tk::ControlError, about::KeyValueText(type, buffer, caller));
    else
        QCOMPARE(about::KeyValueText(type, buffer, caller), text);
}

// Each row is checked in two ways: `firstFound`, `firstText` and `firstThrows` describe a direct
// call of the reader for the first key, `started` what a click on System Info does with the same
// hive.
void TestAbout::launcher_data() {
    QTest::addColumn<QByteArray>("hive"); // null: no hive file at all
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("firstFound"); // what the reader answers for the first lookup
    QTest::addColumn<QByteArray>("firstText");
    QTest::addColumn<bool>("firstThrows");
    QTest::addColumn<QString>("started"); // which tool ran; none: the message was shown

    const QByteArray second = kSecondKey + "\"MSINFO\"=\"@SECOND@\"\n";
    const QByteArray first = kFirstKey + "\"PATH\"=\"@FIRST@\"\n";
    const QString none;
    const QString firstTool = QStringLiteral("first");
    const QString secondTool = QStringLiteral("second");
    QTest::newRow("first lookup names the tool") << kHiveHeader + first + second << 0644 << true
                                                 << QByteArray("@FIRST@") << false << firstTool;
    QTest::newRow("second lookup's directory holds the tool")
        << kHiveHeader + second << 0644 << false << QByteArray() << false << secondTool;
    QTest::newRow("second lookup's directory lacks the tool")
        << kHiveHeader + kSecondKey + "\"MSINFO\"=\"@EMPTY@\"\n"
        << 0644 << false << QByteArray() << false << none;
    QTest::newRow("both lookups missing")
        << kHiveHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"PATH\"=\"@FIRST@\"\n"
        << 0644 << false << QByteArray() << false << none;
    // A null array, not merely an empty one, is what launcher() tests for; it then points at a
    // file that does not exist and leaves `mode` unused.
    QTest::newRow("no hive file") << QByteArray() << 0 << false << QByteArray() << false << none;
    // The lookup succeeds but leaves the caller's text alone, since binary data is not converted.
    // The second key would lead to a tool, yet none starts: the launcher turns to the second
    // lookup only when the first one fails, not when its answer is useless.
    QTest::newRow("first lookup of another type")
        << kHiveHeader + kFirstKey + "\"PATH\"=hex:2f,62\n" + second << 0644 << true
        << QByteArray("caller's text") << false << none;
    QTest::newRow("first lookup names no file")
        << kHiveHeader + kFirstKey + "\"PATH\"=\"@EMPTY@/missing\"\n" + second << 0644 << true
        << QByteArray("@EMPTY@/missing") << false << none;
    QTest::newRow("read-only hive: read rights suffice")
        << kHiveHeader + first + second << 0444 << true << QByteArray("@FIRST@") << false
        << firstTool;
    // `hex(1)` gives a text value as raw bytes: the first tool's path, a NUL, `/x` and a closing
    // NUL. The tool starts only if the text is cut at the first NUL.
    QTest::newRow("text with a NUL inside")
        << kHiveHeader + kFirstKey + "\"PATH\"=hex(1):@FIRSTHEX@,00,2f,78,00\n" + second << 0644
        << true << QByteArray("@FIRST@") << false << firstTool;
    // The closing NUL makes this 1025 bytes, one more than the reader takes. The lookup counts as
    // failed, so the second key is used.
    QTest::newRow("value of more than 1024 bytes")
        << kHiveHeader + kFirstKey + "\"PATH\"=\"" + QByteArray(1024, 'a') + "\"\n" + second << 0644
        << false << QByteArray() << false << secondTool;
    // Hive numbers are hexadecimal, so 00000100 is 256. The lookup succeeds with the text `256`,
    // which names no file, and the message comes up with no second lookup.
    QTest::newRow("number 256 read from all four bytes")
        << kHiveHeader + kFirstKey + "\"PATH\"=dword:00000100\n" + second << 0644 << true
        << QByteArray("256") << false << none;
    QByteArray noNul = QByteArray(1024, 'a').toHex(',');
    // Exactly 1024 bytes are read, but none is a NUL, so the reader throws where one byte more
    // would only have failed. Behind the button the same value ends in the message, not in the
    // second lookup.
    QTest::newRow("1024 bytes without a NUL")
        << kHiveHeader + kFirstKey + "\"PATH\"=hex(1):" + noNul + "\n" + second << 0644 << false
        << QByteArray() << true << none;
}

void TestAbout::launcher() {
    QFETCH(QByteArray, hive);
    QFETCH(int, mode);
    QFETCH(bool, firstFound);
    QFETCH(QByteArray, firstText);
    QFETCH(bool, firstThrows);
    QFETCH(QString, started);
    if (hive.isNull())
        HiveFixtures::useFile(mHives.dir() + QStringLiteral("/missing.reg"));
    else
        QVERIFY(!mHives.use(resolve(hive), mode_t(mode)).isEmpty());

    // The reader on the first lookup, passed a text of the caller's.
    quintptr root = platform::HKEY_LOCAL_MACHINE;
    // The key, the name and the root are variables so that the checks after the call can show that
    // the reader left them as they were, even when it throws.
    QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    QString name = QStringLiteral("PATH");
    QString value = QStringLiteral("caller's text");
    if (firstThrows) {
        QVERIFY_THROWS_EXCEPTION(tk::ControlError, frmAbout::GetKeyValue(root, key, name, value));
    } else {
        QCOMPARE(frmAbout::GetKeyValue(root, key, name, value), firstFound);
        // For a failed lookup `firstText` is empty, so this also requires the reader to clear the
        // caller's text rather than leave it standing.
        QCOMPARE(value, QString::fromLocal8Bit(resolve(firstText)));
    }
    QCOMPARE(root, quintptr(platform::HKEY_LOCAL_MACHINE));
    QCOMPARE(key, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
    QCOMPARE(name, QStringLiteral("PATH"));

    // The launcher behind System Info.
    frmAbout box;
    MessageAnswer answer;
    // A message box would block inside click(), so the answer has to be waiting beforehand. By the
    // time click() returns, the box has been answered and `count` is final.
    answer.arm();
    box.cmdSysInfo->click();
    if (started.isEmpty()) {
        QCOMPARE(answer.count, 1);
        QCOMPARE(answer.text, kUnavailable);
        QCOMPARE(answer.title, QStringLiteral("Lumivar"));
        QVERIFY(!answer.hasIcon);
        QVERIFY(!QFile::exists(marker(QStringLiteral("first"))));
        QVERIFY(!QFile::exists(marker(QStringLiteral("second"))));
    } else {
        QCOMPARE(answer.count, 0);
        // The tool is a process of its own and may write its marker only after click() has
        // returned, hence the wait.
        QTRY_VERIFY(QFile::exists(marker(started)));
        const QString other =
            started == QLatin1String("first") ? QStringLiteral("second") : QStringLiteral("first");
        QVERIFY(!QFile::exists(marker(other)));
    }
}

void TestAbout::boxShowsTitleAndVersionEachTime() {
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Turns null if the box is deleted, so the check after each showing proves that closing only
    // hides it and that the second showing can reuse it.
    QPointer<frmAbout> first;
    for (int showing = 0; showing < 2; ++showing) {
        whileShown(&owner, [&](frmAbout *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("About Lumivar"));
            QCOMPARE(box->lblTitle->text(), QStringLiteral("Lumivar"));
            QCOMPARE(box->lblVersion->text(), VersionText());
            QCOMPARE(box->lblDescription->text(), QStringLiteral("App Description"));
            QCOMPARE(box->lblDisclaimer->text(), QStringLiteral("Warning: ..."));
            QVERIFY(tk::Forms::Contains(box));
            if (!first)
                first = box;
            QCOMPARE(box, first.data());
        });
        QVERIFY(first);
        QVERIFY(!tk::Forms::Contains(first));
    }
    QCOMPARE(VersionText(), QStringLiteral("Version 1.0.0"));
}

void TestAbout::boxComposition_data() {
    lumivar::test::addDirectionColumn();
    lumivar::test::inBothDirections([](const lumivar::test::RowStart &row) { row("box"); });
}

// Mirrored, every control and the etched rule stand at the box's width -
// Left - Width: the icon at the right, the buttons at the left.
void TestAbout::boxComposition() {
    QFETCH(Qt::LayoutDirection, direction);
    const lumivar::test::LayoutDirectionScope scope(direction);
    QWidget owner;
    owner.setGeometry(300, 200, 1000, 800);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    whileShown(&owner, [&](frmAbout *box) {
        using namespace tk::twips;
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->parentWidget(), &owner);
        QVERIFY(box->isModal());
        // At 15 twips a pixel this is 391 by 242. Equal minimum and maximum sizes keep the user
        // from resizing the box.
        QCOMPARE(box->size(), QSize(toPixelsX(5865), toPixelsY(3630)));
        QCOMPARE(box->minimumSize(), box->size());
        QCOMPARE(box->maximumSize(), box->size());
        const Qt::WindowFlags flags = box->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Integer centres round, so an odd width inside an even one can be a pixel off.
        QVERIFY(qAbs(box->geometry().center().x() - owner.geometry().center().x()) <= 1);
        QVERIFY(qAbs(box->geometry().center().y() - owner.geometry().center().y()) <= 1);

        const struct {
            QWidget *control;
            QRect rect;
        } placed[] = {
            {box->picIcon, pixelRect(240, 240, 540, 540)},
            {box->cmdOK, pixelRect(4245, 2625, 1467, 345)},
            {box->cmdSysInfo, pixelRect(4260, 3075, 1452, 345)},
            {box->lblDescription, pixelRect(1050, 1125, 4092, 1170)},
            {box->lblTitle, pixelRect(1050, 240, 4092, 480)},
            {box->lblVersion, pixelRect(1050, 780, 4092, 225)},
            {box->lblDisclaimer, pixelRect(255, 2625, 3870, 825)},
        };
        for (const auto &p : placed) {
            QRect shown = p.rect;
            // For the icon at 15 twips a pixel: 391 - 16 - 36 = 339. Only the left edge moves; top
            // and size stay.
            if (direction == Qt::RightToLeft)
                shown.moveLeft(box->width() - p.rect.x() - p.rect.width());
            QCOMPARE(p.control->geometry(), shown);
        }

        QCOMPARE(box->cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(box->cmdOK->isDefault());
        QCOMPARE(box->cmdSysInfo->text(), QStringLiteral("&System Info..."));
        QCOMPARE(box->picIcon->pixmap().size(), QSize(32, 32));
        QCOMPARE(box->picIcon->palette().color(QPalette::Window), QColor(192, 192, 192));
        QVERIFY(box->picIcon->autoFillBackground());

        // The etched rule: a grey row with two white rows below it.
        const QImage face = box->grab().toImage();
        // A column well inside the rule, whichever way the box is laid out.
        const int x = toPixelsX(3000);
        QCOMPARE(face.pixelColor(x, toPixelsY(2430)), QColor(128, 128, 128));
        QCOMPARE(face.pixelColor(x, toPixelsY(2445)), QColor(255, 255, 255));
        QCOMPARE(face.pixelColor(x, toPixelsY(2445) + 1), QColor(255, 255, 255));
        // The grey row runs from 225 to 5657 twips, mirrored with the box.
        const auto column = [&](double twips) {
            const int leading = toPixelsX(twips);
            return direction == Qt::RightToLeft ? face.width() - 1 - leading : leading;
        };
        const int row = toPixelsY(2430);
        QCOMPARE(face.pixelColor(column(225), row), QColor(128, 128, 128));
        QCOMPARE(face.pixelColor(column(5657), row), QColor(128, 128, 128));
        // The pixel just outside each end must not be grey, which fixes the rule's exact length.
        // Mirrored, outside lies to the right of the leading end and to the left of the other.
        QVERIFY(face.pixelColor(column(225) + (direction == Qt::RightToLeft ? 1 : -1), row) !=
                QColor(128, 128, 128));
        QVERIFY(face.pixelColor(column(5657) + (direction == Qt::RightToLeft ? -1 : 1), row) !=
                QColor(128, 128, 128));
    });
}

void TestAbout::separatorFollowsThePalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// The etched rule is the designed grey and white on a light palette; on a
// dark one it is a sunken line in the palette's own shades, Dark above Light,
// as Qt draws its own, not a white line glaring on the dark face.
void TestAbout::separatorFollowsThePalette() {
    QFETCH(bool, dark);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QPalette palette = QApplication::palette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::WindowText, QColor(238, 238, 238));
        palette.setColor(QPalette::Button, QColor(60, 60, 60));
        palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        palette.setColor(QPalette::Light, QColor(90, 90, 90));
        palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    }
    whileShown(&owner, [&](frmAbout *box) {
        using namespace tk::twips;
        box->setPalette(palette);
        const QImage face = box->grab().toImage();
        const int x = toPixelsX(3000);
        // The light row expects fixed colours, not the palette's, while the dark row expects the
        // very shades set above.
        const QColor above = dark ? palette.color(QPalette::Dark) : QColor(128, 128, 128);
        const QColor below = dark ? palette.color(QPalette::Light) : QColor(255, 255, 255);
        QCOMPARE(face.pixelColor(x, toPixelsY(2430)), above);
        QCOMPARE(face.pixelColor(x, toPixelsY(2445)), below);
        QCOMPARE(face.pixelColor(x, toPixelsY(2445) + 1), below);
        // Nothing bright left on the dark face.
        if (dark) {
            // Covers two rows above the rule to three below it. At 15 twips a pixel these are rows
            // 160 to 166, with the rule at 162 to 164. The message names the row that is too
            // bright.
            for (int y = toPixelsY(2430) - 2; y <= toPixelsY(2445) + 3; ++y)
                QVERIFY2(face.pixelColor(x, y).lightness() < 128, qPrintable(QString::number(y)));
        }
    });
}

// Under X11 the box carries the window manager's skip-taskbar hint; elsewhere
// there is no such hint to check.
static bool keptOutOfTaskbar(QWidget *box) {
    // The hint is read only under X11. On any other platform, such as the `offscreen` one the test
    // main sets by default, this is true without looking.
    return QGuiApplication::platformName() != QLatin1String("xcb") || tk::IsKeptOutOfTaskbar(box);
}

void TestAbout::boxFollowsItsOwner() {
    QWidget first;
    first.setGeometry(50, 60, 700, 500);
    first.show();
    QWidget second;
    second.setGeometry(600, 400, 900, 700);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QPointer<frmAbout> shown;
    // The owners differ in place and size: as requested, their centres are at 399, 309 and 1049,
    // 749. A box still centred on its first owner would fail on the second.
    for (QWidget *owner : {&first, &second}) {
        whileShown(owner, [&](frmAbout *box) {
            QVERIFY(QTest::qWaitForWindowExposed(box));
            QCOMPARE(box->parentWidget(), owner);
            QVERIFY(qAbs(box->geometry().center().x() - owner->geometry().center().x()) <= 1);
            QVERIFY(qAbs(box->geometry().center().y() - owner->geometry().center().y()) <= 1);
            QVERIFY(keptOutOfTaskbar(box));
            if (!shown)
                shown = box;
            QCOMPARE(box, shown.data());
        });
    }
}

void TestAbout::boxCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("Enter on OK") << QStringLiteral("enter");
    QTest::newRow("click on OK") << QStringLiteral("click");
    QTest::newRow("close box") << QStringLiteral("close");
}

void TestAbout::boxCloses() {
    QFETCH(QString, how);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    bool closed = false;
    whileShown(&owner, [&](frmAbout *box) {
        QVERIFY(becameActive(box));
        QCOMPARE(QApplication::focusWidget(), box->cmdOK);
        if (how == QLatin1String("esc"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (how == QLatin1String("click"))
            QTest::mouseClick(box->cmdOK, Qt::LeftButton);
        else
            box->close();
        // Has to be read here, because whileShown() rejects a box that is still open and after it
        // the box would be hidden in any case. If a check above fails, `closed` stays false.
        closed = !box->isVisible();
    });
    QVERIFY(closed);
    QVERIFY(!tk::Forms::Contains(frmAbout::instance()));
}

void TestAbout::focusStartsOnOkEachTime() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    whileShown(&owner, [&](frmAbout *box) {
        QVERIFY(becameActive(box));
        QCOMPARE(QApplication::focusWidget(), box->cmdOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box->cmdSysInfo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box->cmdOK);
        // The third Tab leaves the focus on System Info on purpose: had the showing ended on OK,
        // the next one could not show that the focus is set anew.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box->cmdSysInfo);
    });
    whileShown(&owner, [&](frmAbout *box) {
        QVERIFY(becameActive(box));
        QCOMPARE(QApplication::focusWidget(), box->cmdOK);
    });
}

void TestAbout::enterOnSysInfoRunsTheLauncher_data() {
    QTest::addColumn<QByteArray>("hive");
    QTest::addColumn<bool>("starts");
    QTest::newRow("tool found") << kHiveHeader + kFirstKey + "\"PATH\"=\"@FIRST@\"\n" << true;
    // A hive with only its header makes both lookups fail.
    QTest::newRow("tool unavailable") << kHiveHeader << false;
}

void TestAbout::enterOnSysInfoRunsTheLauncher() {
    QFETCH(QByteArray, hive);
    QFETCH(bool, starts);
    QVERIFY(!mHives.use(resolve(hive)).isEmpty());
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    MessageAnswer answer;
    whileShown(&owner, [&](frmAbout *box) {
        QVERIFY(becameActive(box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box->cmdSysInfo);
        // Armed only now: the About box is modal too, and the single shot would be spent on it if
        // the event loop ran before the key press.
        answer.arm();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (starts) {
            QTRY_VERIFY(QFile::exists(marker(QStringLiteral("first"))));
            QCOMPARE(answer.count, 0);
        } else {
            QCOMPARE(answer.count, 1);
            QCOMPARE(answer.text, kUnavailable);
        }
        // The box stays up, still holding its owner.
        QVERIFY(box->isVisible());
        // Once the message is gone, the About box must be the active modal window again. Had Enter
        // reached the default OK button instead of System Info, the box would have closed.
        QCOMPARE(QApplication::activeModalWidget(), box);
    });
}

// Expands to main(). The moc file included below it holds the meta-object code through which Qt
// Test finds the slots, needed here because the Q_OBJECT class is defined in a source file.
LUMIVAR_TEST_MAIN(TestAbout)
#include "tst_about.moc"
