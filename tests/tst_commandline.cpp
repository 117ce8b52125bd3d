// SPDX-License-Identifier: MIT
// The command line: what the program answers to each argument list, that Qt
// takes every one of its options the program lets through, and the real
// executable answering without a display. And the scale variables of Qt's
// the program starts with.
#include "app/commandline.h"
#include "app/scalefactors.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>

namespace {

// Only the start of the help text, in English. The rest of the help may change without touching
// these tests, because the comparisons with it use startsWith().
const QString kHelpStart = QStringLiteral("Usage: lumivar [QT-OPTION...]\n");
// The whole of what --version prints, compared in full. A new version number in the program has to
// be entered here too.
const QString kVersion = QStringLiteral("lumivar 1.0.0\n");

// Gives the full error line, newline included, so the callers can compare standard error exactly.
// The option is read as Latin-1, one character per byte, so callers pass plain ASCII, with any
// escapes already written out as they should be shown.
QString unknownOption(const char *option) {
    return QStringLiteral("lumivar: unknown option '%1' (lumivar --help lists the options)\n")
        .arg(QLatin1StringView(option));
}

// An empty argument still gives a complete line, with nothing between the quotes: "unexpected
// argument ''".
QString unexpected(const char *argument) {
    return QStringLiteral("lumivar: unexpected argument '%1': the program takes no arguments\n")
        .arg(QLatin1StringView(argument));
}

// The option is named as it was typed, dashes included: "--display" is reported with two dashes,
// not in Qt's usual one-dash form.
QString needsValue(const char *option) {
    return QStringLiteral("lumivar: option '%1' needs a value\n").arg(QLatin1StringView(option));
}

// The environment of a terminal without any display: no X11, no Wayland, no
// platform chosen.
QProcessEnvironment withoutDisplay() {
    // Starts from the test's own environment, so that search paths and the like stay as they are,
    // and takes out just what could lead to a display. QT_QPA_PLATFORM has to go as well, or a
    // platform chosen for the test run would pass to the program under test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        env.remove(QLatin1StringView(name));
    return env;
}

} // namespace

// Works at two levels. Some slots call the parser, the escaping and the scale check directly in
// this process; others start a program as a child process and judge it by its exit code, its two
// output streams and, for scales, its window as the X server lists it. Qt Test runs a slot once
// for each row of the slot of the same name ending in _data. Rows are independent except for
// mMainAtOwnScale, which the scale rows share.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void printableArgument_data();
    void printableArgument();
    void qtTakesItsOptions_data();
    void qtTakesItsOptions();
    void executableAnswersWithoutDisplay_data();
    void executableAnswersWithoutDisplay();
    void executableAnswersInUsersLanguage_data();
    void executableAnswersInUsersLanguage();
    void executableStartsWithQtOptions();
    void executableTakesTheDirection_data();
    void executableTakesTheDirection();
    void scaleQtCanUse_data();
    void scaleQtCanUse();
    void executableDropsAnUnusableScale_data();
    void executableDropsAnUnusableScale();

private:
    // Reports trouble through the QVERIFY family, which returns from this function but not from
    // its caller. A caller has to ask QTest::currentTestFailed() before it uses the results.
    void startAndMeasure(const QString &variable, const QString &value, QSize *mainWindow,
                         QByteArray *said);

    // The main window's size with no scale variable set, measured by the first scale row that
    // needs it and kept for later rows, which saves a program start for each. A new QSize is
    // empty, which marks it as not measured yet.
    QSize mMainAtOwnScale;
};

// Expected answers of the parser: whether the program goes on to start, its exit code, and the
// text for each stream. Bad usage gives exit code 2 with text on standard error alone; help and
// version give 0 with text on standard output alone.
void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("exitCode");
    // The start of standard output (its whole text where it is the version).
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    // A null string, which compares equal to an empty one, so it stands for "nothing written" in
    // both text columns.
    const QString none;
    QTest::newRow("none") << QStringList() << true << 0 << none << none;
    QTest::newRow("--help") << QStringList{"--help"} << false << 0 << kHelpStart << none;
    QTest::newRow("-h") << QStringList{"-h"} << false << 0 << kHelpStart << none;
    QTest::newRow("--version") << QStringList{"--version"} << false << 0 << kVersion << none;
    QTest::newRow("-v") << QStringList{"-v"} << false << 0 << kVersion << none;
    QTest::newRow("--bogus") << QStringList{"--bogus"} << false << 2 << none
                             << unknownOption("--bogus");
    QTest::newRow("file") << QStringList{"file"} << false << 2 << none << unexpected("file");
    // A double dash ends the options. It is no argument itself, so alone it lets the program run,
    // while whatever follows it is refused, even "--help".
    QTest::newRow("-- file") << QStringList{"--", "file"} << false << 2 << none
                             << unexpected("file");
    QTest::newRow("-- alone") << QStringList{"--"} << true << 0 << none << none;
    QTest::newRow("-- then an option is an argument")
        << QStringList{"--", "--help"} << false << 2 << none << unexpected("--help");
    // A single dash has no option name, so it is reported as an argument and not as an unknown
    // option.
    QTest::newRow("dash alone") << QStringList{"-"} << false << 2 << none << unexpected("-");
    QTest::newRow("empty argument") << QStringList{""} << false << 2 << none << unexpected("");
    // An error wins over a request for help, whichever comes first, so the parser has to look at
    // the whole list before it answers.
    QTest::newRow("--help --bogus")
        << QStringList{"--help", "--bogus"} << false << 2 << none << unknownOption("--bogus");
    QTest::newRow("--bogus --help")
        << QStringList{"--bogus", "--help"} << false << 2 << none << unknownOption("--bogus");
    QTest::newRow("--version file")
        << QStringList{"--version", "file"} << false << 2 << none << unexpected("file");
    QTest::newRow("the first error is named")
        << QStringList{"one", "--two"} << false << 2 << none << unexpected("one");
    // With no error in the list, the first of --help and --version decides and the other is
    // ignored.
    QTest::newRow("--help --version")
        << QStringList{"--help", "--version"} << false << 0 << kHelpStart << none;
    QTest::newRow("--version --help")
        << QStringList{"--version", "--help"} << false << 0 << kVersion << none;
    // The program's own options are matched exactly: the long names need two dashes, take no
    // "=value", and the short ones cannot be joined. Qt's options are looser about dashes, as the
    // rows further down show.
    QTest::newRow("-help, one dash")
        << QStringList{"-help"} << false << 2 << none << unknownOption("-help");
    QTest::newRow("--help=x") << QStringList{"--help=x"} << false << 2 << none
                              << unknownOption("--help=x");
    QTest::newRow("-hv, joined") << QStringList{"-hv"} << false << 2 << none
                                 << unknownOption("-hv");
    QTest::newRow("Qt option with its value")
        << QStringList{"-platform", "xcb"} << true << 0 << none << none;
    QTest::newRow("Qt option with two dashes")
        << QStringList{"--platform", "xcb"} << true << 0 << none << none;
    // The values ":1", "640x480+0+0" and "x" must be skipped along with their options; otherwise
    // each would be refused as an unexpected argument.
    QTest::newRow("Qt options of the X11 plugin")
        << QStringList{"-display", ":1", "-geometry", "640x480+0+0", "-name", "x", "-nograb"}
        << true << 0 << none << none;
    // An option that takes a value takes the next argument whatever it looks like. Here --help is
    // the style's name, so no help is printed and the program runs.
    QTest::newRow("Qt option's value that looks like --help")
        << QStringList{"-style", "--help"} << true << 0 << none << none;
    QTest::newRow("Qt option's value that looks like a file")
        << QStringList{"-stylesheet", "file"} << true << 0 << none << none;
    // The joined form is accepted for some of Qt's options only. -style=Fusion passes, while
    // -platform=xcb in the next row is unknown as a whole, and the error names the whole text.
    QTest::newRow("-style=Fusion") << QStringList{"-style=Fusion"} << true << 0 << none << none;
    QTest::newRow("-platform=xcb, a form Qt does not take")
        << QStringList{"-platform=xcb"} << false << 2 << none << unknownOption("-platform=xcb");
    QTest::newRow("-reverse=1, a value Qt does not take")
        << QStringList{"-reverse=1"} << false << 2 << none << unknownOption("-reverse=1");
    QTest::newRow("---reverse, three dashes")
        << QStringList{"---reverse"} << false << 2 << none << unknownOption("---reverse");
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << false << 2 << none << needsValue("-platform");
    // -reverse takes no value, so --display is read as an option of its own and is the one found
    // lacking a value.
    QTest::newRow("Qt option without its value, two dashes")
        << QStringList{"-reverse", "--display"} << false << 2 << none << needsValue("--display");
    // -display uses up ":1" and nothing more, which leaves "file" as an argument the program does
    // not take.
    QTest::newRow("Qt option then a file")
        << QStringList{"-display", ":1", "file"} << false << 2 << none << unexpected("file");
    QTest::newRow("Qt option then --version")
        << QStringList{"-reverse", "--version"} << false << 0 << kVersion << none;
    QTest::newRow("Qt option that Qt 6 dropped")
        << QStringList{"-fn", "fixed"} << false << 2 << none << unknownOption("-fn");
    // Texts from outside are named, never obeyed: a terminal's control
    // sequences and a reversed line come out as escapes.
    QTest::newRow("argument with a terminal title sequence")
        << QStringList{"x\x1b]0;pwned\a"} << false << 2 << none
        << unexpected("x\\x1b]0;pwned\\x07");
    // The newline becomes \x0a, always two hex digits, and the "b" after it is the ordinary
    // letter: "--a", "\x0a", "b". Left raw, it would break the error message into two lines.
    QTest::newRow("option with a line break")
        << QStringList{"--a\nb"} << false << 2 << none << unknownOption("--a\\x0ab");
    QTest::newRow("argument with a right-to-left override")
        << QStringList{"--", QString::fromUtf8("\u202Eexe.txt")} << false << 2 << none
        << unexpected("\\u202eexe.txt");
}

void TestCommandLine::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, run);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    // The list holds the arguments alone, without the program's name: an empty list stands for a
    // plain start.
    const cli::CommandLineAnswer answer = cli::parseCommandLine(arguments);
    QCOMPARE(answer.run, run);
    QCOMPARE(answer.exitCode, exitCode);
    QCOMPARE(answer.standardError, error);
    // An empty expectation needs its own branch, since every string starts with the empty string
    // and startsWith() would then accept any output.
    if (output.isEmpty())
        QCOMPARE(answer.standardOutput, QString());
    else if (output == kVersion)
        QCOMPARE(answer.standardOutput, kVersion);
    else
        QVERIFY2(answer.standardOutput.startsWith(output), qPrintable(answer.standardOutput));
    // Rows that expect help also check that it lists the program's own options and some of Qt's,
    // so a help text that has just its first line right does not pass.
    if (answer.standardOutput.startsWith(kHelpStart)) {
        for (const char *listed : {"-h, --help", "-v, --version", "-platform", "-display"})
            QVERIFY2(answer.standardOutput.contains(QLatin1StringView(listed)), listed);
    }
}

void TestCommandLine::printableArgument_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "file.txt"
                           << "file.txt";
    // Printable text passes unchanged. The last character lies above U+FFFF and takes two UTF-16
    // units in a QString, so handling each unit as a character of its own could break it.
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("caf\u00e9 \u65e5\u672c \U0001F600")
                                          << QString::fromUtf8("caf\u00e9 \u65e5\u672c \U0001F600");
    QTest::newRow("escape and bell") << "x\x1b]0;pwned\a"
                                     << "x\\x1b]0;pwned\\x07";
    // Codes up to 0xff are shown as \x with two lower-case digits, padded with a zero: carriage
    // return (13) gives \x0d and tab (9) gives \x09.
    QTest::newRow("carriage return and tab") << "a\rb\tc"
                                             << "a\\x0db\\x09c";
    // Built from a QChar because a string literal would end at the NUL, and the row would then
    // test an empty string.
    QTest::newRow("NUL") << QString(QChar(0)) << "\\x00";
    QTest::newRow("DEL") << "a\x7f"
                         << "a\\x7f";
    // U+009B alone does the work of escape plus "[" in terminals that honour C1 codes, so escaping
    // just the codes below 0x20 would not be enough. It is built from a QChar since the lone byte
    // 0x9b is not valid UTF-8.
    QTest::newRow("C1 control sequence introducer") << QString(QChar(0x9b)) + "2J"
                                                    << "\\x9b2J";
    QTest::newRow("right-to-left override") << QString::fromUtf8("abc\u202Edef") << "abc\\u202edef";
    QTest::newRow("isolates and marks") << QString::fromUtf8("\u2066a\u2069\u200E\u200F\u061C")
                                        << "\\u2066a\\u2069\\u200e\\u200f\\u061c";
    QTest::newRow("line separator") << QString::fromUtf8("a\u2028b") << "a\\u2028b";
    // Doubling keeps the two cases apart: a real escape character after "a" is shown as a\x1b,
    // while the same text typed with a backslash is shown as a\\x1b.
    QTest::newRow("a backslash is doubled") << "a\\x1b"
                                            << "a\\\\x1b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCommandLine::printableArgument() {
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    QCOMPARE(cli::printableArgument(argument), shown);
}

// Each row is an option of Qt's that the program lets through; on this X
// server Qt must take it (and its value) out of the argument list, leaving
// nothing behind. A Qt that stops taking one fails its row.
void TestCommandLine::qtTakesItsOptions_data() {
    QTest::addColumn<QStringList>("arguments");

    // The option's value has to name the X server the test itself uses, because Qt connects to
    // whatever -display says.
    const QString display = qEnvironmentVariable("DISPLAY");
    // A directory that is there on any host. The row is about the option and its value being
    // taken, not about a plugin being found in it.
    const QString pluginDir = QDir::tempPath();
    QTest::newRow("-platform") << QStringList{"-platform", "xcb"};
    QTest::newRow("--platform") << QStringList{"--platform", "xcb"};
    QTest::newRow("-platformpluginpath") << QStringList{"-platformpluginpath", pluginDir};
    QTest::newRow("-platformtheme") << QStringList{"-platformtheme", "none"};
    QTest::newRow("-plugin") << QStringList{"-plugin", "none"};
    QTest::newRow("-qwindowgeometry") << QStringList{"-qwindowgeometry", "300x200+10+10"};
    QTest::newRow("-qwindowicon") << QStringList{"-qwindowicon", "lumivar"};
    QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Title"};
    QTest::newRow("-session") << QStringList{"-session", "id"};
    QTest::newRow("-style") << QStringList{"-style", "Fusion"};
    // The joined form is a single list element, so Qt has to remove one argument here and two in
    // the row above.
    QTest::newRow("-style=") << QStringList{"-style=Fusion"};
    QTest::newRow("--style=") << QStringList{"--style=Fusion"};
    QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "none.qss"};
    QTest::newRow("-stylesheet=") << QStringList{"-stylesheet=none.qss"};
    QTest::newRow("-qmljsdebugger") << QStringList{"-qmljsdebugger", "port:0"};
    QTest::newRow("-qmljsdebugger=") << QStringList{"-qmljsdebugger=port:0"};
    QTest::newRow("-reverse") << QStringList{"-reverse"};
    QTest::newRow("--reverse") << QStringList{"--reverse"};
    QTest::newRow("-testability") << QStringList{"-testability"};
    QTest::newRow("-widgetcount") << QStringList{"-widgetcount"};
    QTest::newRow("-qdebug") << QStringList{"-qdebug"};
    QTest::newRow("-qdevel") << QStringList{"-qdevel"};
    QTest::newRow("-display") << QStringList{"-display", display};
    QTest::newRow("--display") << QStringList{"--display", display};
    QTest::newRow("-geometry") << QStringList{"-geometry", "300x200+10+10"};
    QTest::newRow("-title") << QStringList{"-title", "Title"};
    QTest::newRow("-icon") << QStringList{"-icon", "lumivar"};
    QTest::newRow("-name") << QStringList{"-name", "lumivar-test"};
    QTest::newRow("-visual") << QStringList{"-visual", "0x21"};
    QTest::newRow("-nograb") << QStringList{"-nograb"};
    QTest::newRow("-dograb") << QStringList{"-dograb"};
    // Mixes options with and without values, so a wrong count shows: if -reverse took a value it
    // would swallow -style and leave Fusion behind.
    QTest::newRow("all at once") << QStringList{"-reverse", "-style",    "Fusion",  "--name",
                                                "x",        "-geometry", "300x200", "-nograb"};
}

void TestCommandLine::qtTakesItsOptions() {
    QFETCH(QStringList, arguments);
    // Options such as -display and -geometry are handled by the xcb platform plugin. On another
    // platform they would stay in the list and the rows would fail for no fault of the program.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the X11 plugin's options need an X server");

    QProcess probe;
    // A separate process for each row, since Qt removes its options while the application object
    // is constructed, and this test already has one of its own.
    probe.setProgram(QStringLiteral(LUMIVAR_COMMANDLINE_PROBE));
    probe.setArguments(arguments);
    probe.start();
    QVERIFY2(probe.waitForFinished(60000), "the probe did not end");
    const QString error = QString::fromLocal8Bit(probe.readAllStandardError());
    // A crash or exit code 3 is reported first, with the probe's error text, so that a failed
    // start is not mistaken for an option Qt left behind.
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() != 3,
             qPrintable(QStringLiteral("the program would not start: ") + error));
    QCOMPARE(probe.exitCode(), 0);
    // Empty output is the sign that Qt left no argument in the list; on failure the comparison
    // prints what the probe wrote.
    QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()), QString());
}

// A selection from the rows of answers(), with the same expected texts, this time passed through
// the real executable's main(). There is no column for "run", since each of these ends the program
// at once.
void TestCommandLine::executableAnswersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    const QString none;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << kHelpStart << none;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << kHelpStart << none;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << kVersion << none;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << kVersion << none;
    QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << none << unknownOption("--bogus");
    QTest::newRow("file") << QStringList{"file"} << 2 << none << unexpected("file");
    // The answer must come before the named display is opened, so the row does not depend on a
    // server at :1.
    QTest::newRow("Qt option then --version")
        << QStringList{"-display", ":1", "--version"} << 0 << kVersion << none;
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << 2 << none << needsValue("-platform");
    QTest::newRow("argument with a terminal title sequence")
        << QStringList{"x\x1b]0;pwned\a"} << 2 << none << unexpected("x\\x1b]0;pwned\\x07");
}

// A user at a terminal without a display (over ssh, say) gets the answer:
// no application object is made for these.
void TestCommandLine::executableAnswersWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QProcess lumivar;
    lumivar.setProcessEnvironment(withoutDisplay());
    lumivar.start(QStringLiteral(LUMIVAR_EXECUTABLE), arguments);
    QVERIFY2(lumivar.waitForFinished(60000), "the program did not end");
    const QString gotOutput = QString::fromLocal8Bit(lumivar.readAllStandardOutput());
    const QString gotError = QString::fromLocal8Bit(lumivar.readAllStandardError());
    // Comes before the exit code, which means nothing after a crash. A Qt application object made
    // without a usable platform aborts the process, so this is also where an answer given too late
    // would show.
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumivar.exitCode(), exitCode);
    QCOMPARE(gotError, error);
    if (output.isEmpty())
        QCOMPARE(gotOutput, QString());
    else if (output == kVersion)
        QCOMPARE(gotOutput, kVersion);
    else
        QVERIFY2(gotOutput.startsWith(output), qPrintable(gotOutput));
}

// Each row fills either the output or the error column and leaves the other empty; the test
// derives the expected exit code from that.
void TestCommandLine::executableAnswersInUsersLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    const QString none;
    QTest::newRow("de_DE --help") << "de_DE.UTF-8" << QStringList{"--help"}
                                  << "Aufruf: lumivar [QT-OPTION...]\n"
                                     "Explorer-artige Arbeitsoberfläche mit Webbrowser-Fenstern.\n"
                                  << none;
    QTest::newRow("fr_FR --help") << "fr_FR.UTF-8" << QStringList{"--help"}
                                  << "Utilisation : lumivar [OPTION-QT...]\n"
                                  << none;
    // The option as typed and the command "lumivar --help" stay as they are inside the translated
    // sentence.
    QTest::newRow("ja_JP --bogus")
        << "ja_JP.UTF-8" << QStringList{"--bogus"} << none
        << "lumivar: 不明なオプション '--bogus' (lumivar --help でオプションを一覧表示します)\n";
    QTest::newRow("ar_EG file") << "ar_EG.UTF-8" << QStringList{"file"} << none
                                << "lumivar: وسيط غير متوقع 'file': لا يقبل البرنامج أي وسائط\n";
    QTest::newRow("he_IL --help") << "he_IL.UTF-8" << QStringList{"--help"}
                                  << "שימוש: lumivar [QT-OPTION...]\n"
                                     "מעטפת שולחן עבודה בסגנון סייר עם חלונות דפדפן אינטרנט.\n"
                                  << none;
    // The version line is the same in every language, so scripts can read it whatever the locale.
    QTest::newRow("de_DE --version, the same")
        << "de_DE.UTF-8" << QStringList{"--version"} << kVersion << none;
    QTest::newRow("C.UTF-8 --help") << "C.UTF-8" << QStringList{"--help"} << kHelpStart << none;
    QTest::newRow("en_US --help") << "en_US.UTF-8" << QStringList{"--help"} << kHelpStart << none;
    QTest::newRow("en_US --bogus")
        << "en_US.UTF-8" << QStringList{"--bogus"} << none << unknownOption("--bogus");
    QTest::newRow("pt_BR, no catalogue")
        << "pt_BR.UTF-8" << QStringList{"--help"} << kHelpStart << none;
}

// The answers in the language LANG names, from the catalogue beside the
// executable; C, English and a language without a catalogue answer in English.
void TestCommandLine::executableAnswersInUsersLanguage() {
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, error);

    QProcessEnvironment env = withoutDisplay();
    // These variables take precedence over LANG for the language of messages. If one were left
    // from the test's environment, the row's language would not be the one used.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1StringView(name));
    env.insert(QStringLiteral("LANG"), lang);
    QProcess lumivar;
    lumivar.setProcessEnvironment(env);
    lumivar.start(QStringLiteral(LUMIVAR_EXECUTABLE), arguments);
    QVERIFY2(lumivar.waitForFinished(60000), "the program did not end");
    // The rows name UTF-8 locales, so the bytes are read as UTF-8 whatever locale the test itself
    // runs in.
    const QString gotOutput = QString::fromUtf8(lumivar.readAllStandardOutput());
    const QString gotError = QString::fromUtf8(lumivar.readAllStandardError());
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    // An empty output column means the row expects an error: "ja_JP --bogus" must end with 2,
    // "de_DE --help" with 0.
    QCOMPARE(lumivar.exitCode(), output.isEmpty() ? 2 : 0);
    QCOMPARE(gotError, error);
    QVERIFY2(output.isEmpty() ? gotOutput.isEmpty() : gotOutput.startsWith(output),
             qPrintable(gotOutput));
}

// Qt's options still reach Qt: the program starts on the platform they name,
// with the style and direction they ask for, and ends as usual when asked.
void TestCommandLine::executableStartsWithQtOptions() {
    QProcess lumivar;
    QProcessEnvironment env = withoutDisplay();
    // Makes the program write start-up marks to standard error. The test waits for the mark
    // "main-shown" instead of guessing how long a start takes.
    env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
    lumivar.setProcessEnvironment(env);
    lumivar.start(QStringLiteral(LUMIVAR_EXECUTABLE),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                   QStringLiteral("-style"), QStringLiteral("Fusion"),
                   QStringLiteral("--reverse")});
    QVERIFY(lumivar.waitForStarted(60000));
    QByteArray error;
    // Each read empties QProcess's buffer, so the pieces are joined in `error`; a mark split
    // between two reads is still found. The macro evaluates the expression again and again, and
    // the second condition ends the wait as soon as the program is gone instead of after two
    // minutes.
    QTRY_VERIFY_WITH_TIMEOUT((error += lumivar.readAllStandardError()).contains("main-shown") ||
                                 lumivar.state() == QProcess::NotRunning,
                             120000);
    // Must stand before the signal. For a program that has ended, processId() is 0, and kill()
    // with 0 would send SIGTERM to the test's own process group.
    QVERIFY2(error.contains("main-shown"), error.constData());
    ::kill(static_cast<pid_t>(lumivar.processId()), SIGTERM);
    QVERIFY(lumivar.waitForFinished(60000));
    // SIGTERM's default action would show up as CrashExit. NormalExit with code 0 means the
    // program caught the signal and left through its usual way out.
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumivar.exitCode(), 0);
}

// The expected value is "right-to-left language" exclusive-or "-reverse given": German with
// -reverse is false and true, so mirrored; Arabic with -reverse is true and true, so not mirrored.
void TestCommandLine::executableTakesTheDirection_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("C locale") << "C.UTF-8" << QStringList() << false;
    QTest::newRow("-reverse in the C locale") << "C.UTF-8" << QStringList{"-reverse"} << true;
    QTest::newRow("--reverse in the C locale") << "C.UTF-8" << QStringList{"--reverse"} << true;
    QTest::newRow("-reverse in German") << "de_DE.UTF-8" << QStringList{"-reverse"} << true;
    QTest::newRow("Arabic") << "ar_EG.UTF-8" << QStringList() << true;
    QTest::newRow("Hebrew") << "he_IL.UTF-8" << QStringList() << true;
    // Qt's -reverse turns the language's own direction round.
    QTest::newRow("-reverse in Arabic") << "ar_EG.UTF-8" << QStringList{"-reverse"} << false;
}

// The real program, started as a user starts it: its main window takes the
// language's direction, and Qt's -reverse the other one in any language.
void TestCommandLine::executableTakesTheDirection() {
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(bool, mirrored);
    // Only the Arabic rows depend on this file and are skipped without it, so a missing package is
    // not reported as a wrong direction. The Hebrew row runs either way.
    if (language.startsWith(QLatin1String("ar_")) &&
        !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_ar.qm")))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    QProcess lumivar;
    QProcessEnvironment env = withoutDisplay();
    env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
    // withoutDisplay() leaves the language variables alone. LANGUAGE could outrank the row's
    // choice and is removed; LC_ALL is set along with LANG because it outranks the other locale
    // variables the test may have inherited.
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), language);
    env.insert(QStringLiteral("LC_ALL"), language);
    lumivar.setProcessEnvironment(env);
    lumivar.start(QStringLiteral(LUMIVAR_EXECUTABLE),
                  QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} +
                      arguments);
    QVERIFY(lumivar.waitForStarted(60000));
    QByteArray error;
    QTRY_VERIFY_WITH_TIMEOUT((error += lumivar.readAllStandardError()).contains("main-shown") ||
                                 lumivar.state() == QProcess::NotRunning,
                             120000);
    QVERIFY2(error.contains("main-shown"), error.constData());
    // Looks at what has been read up to "main-shown", so the program must write the mirrored mark
    // no later than that one. In rows that expect false its absence is the result, and a later
    // mark would go unnoticed.
    QCOMPARE(error.contains("lumivar-startup main-mirrored "), mirrored);
    ::kill(static_cast<pid_t>(lumivar.processId()), SIGTERM);
    QVERIFY(lumivar.waitForFinished(60000));
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumivar.exitCode(), 0);
}

void TestCommandLine::scaleQtCanUse_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("usable");
    // This variable holds one factor for all screens. The other holds a list separated by
    // semicolons, each entry a factor or name=factor.
    const QString one = QStringLiteral("QT_SCALE_FACTOR");
    const QString screens = QStringLiteral("QT_SCREEN_SCALE_FACTORS");
    QTest::newRow("1") << one << "1" << true;
    QTest::newRow("1.25") << one << "1.25" << true;
    QTest::newRow("2 with blanks") << one << " 2 " << true;
    // The lower limit, 1/16, belongs to the range; 0.06 in the next row falls just under it. At
    // the other end 51 and 52 lie on either side of 51.1984, the limit the program's message
    // gives.
    QTest::newRow("the smallest") << one << "0.0625" << true;
    QTest::newRow("below the smallest") << one << "0.06" << false;
    QTest::newRow("51") << one << "51" << true;
    QTest::newRow("52") << one << "52" << false;
    // An empty value counts as no scale given, so there is nothing to complain about.
    QTest::newRow("no value") << one << "" << true;
    QTest::newRow("0") << one << "0" << false;
    QTest::newRow("-0") << one << "-0" << false;
    QTest::newRow("negative") << one << "-1" << false;
    // Every comparison with NaN is false, so a check that only refuses values below the minimum or
    // above the maximum would let it through.
    QTest::newRow("nan") << one << "nan" << false;
    QTest::newRow("inf") << one << "inf" << false;
    QTest::newRow("-inf") << one << "-inf" << false;
    QTest::newRow("1e9") << one << "1e9" << false;
    QTest::newRow("1e-9") << one << "1e-9" << false;
    QTest::newRow("a word") << one << "large" << false;
    // The decimal sign is a point whatever the user's locale, so "1,5" is not a number here.
    QTest::newRow("a decimal comma") << one << "1,5" << false;
    // The same text is usable for the per-screen variable in the next row: the variable's name
    // decides how the value is read.
    QTest::newRow("two numbers") << one << "1;2" << false;
    QTest::newRow("screens in order") << screens << "1;2" << true;
    QTest::newRow("screens by name") << screens << "HDMI-1=2;DP-1=1.5" << true;
    QTest::newRow("a closing semicolon") << screens << "2;" << true;
    // The factor follows the last equals sign, giving the name "a=b" and the factor 2. Split at
    // the first one, the factor would be "b=2", which is no number.
    QTest::newRow("a name with an equals sign") << screens << "a=b=2" << true;
    // One unusable entry makes the whole value unusable, even though the first screen's factor is
    // fine.
    QTest::newRow("one screen at 0") << screens << "1;0" << false;
    QTest::newRow("a named screen at inf") << screens << "DP-1=inf" << false;
    QTest::newRow("a named screen at 1e9") << screens << "HDMI-1=2;DP-1=1e9" << false;
    // A named entry must have a factor, unlike the empty value as a whole or the empty entry after
    // a closing semicolon.
    QTest::newRow("a name without a factor") << screens << "DP-1=" << false;
}

// A factor is one Qt can lay windows out at, or is named with the reason.
void TestCommandLine::scaleQtCanUse() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, usable);
    // An empty reason means usable. The view points into the temporary made by toLatin1(), which
    // lives until the end of this statement, long enough for the call.
    const QString reason =
        scale::unusableScaleReason(QLatin1StringView(variable.toLatin1()), value);
    // Checks both directions at once: a usable value must give no reason and an unusable one must
    // give some.
    QVERIFY2(reason.isEmpty() == usable, qPrintable(reason));
    // The reason must open with the setting as the user wrote it, for example
    // "QT_SCALE_FACTOR=1e9", so that the user can tell which variable to correct.
    if (!usable)
        QVERIFY2(reason.startsWith(variable + QLatin1Char('=') + value), qPrintable(reason));
}

void TestCommandLine::executableDropsAnUnusableScale_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("scale"); // the one the window is shown at
    QTest::addColumn<QString>("error");
    // The full ending of the message, compared exactly. The limits in it are plain text, so a
    // change of the range in the program has to be made here too.
    const QString ignored =
        QStringLiteral(" is not a scale Qt can lay windows out at (each factor a "
                       "number from 0.0625 to 51.1984); it is ignored\n");
    QTest::newRow("2") << "QT_SCALE_FACTOR"
                       << "2" << 2 << QString();
    QTest::newRow("0") << "QT_SCALE_FACTOR"
                       << "0" << 1 << "lumivar: QT_SCALE_FACTOR=0" + ignored;
    QTest::newRow("nan") << "QT_SCALE_FACTOR"
                         << "nan" << 1 << "lumivar: QT_SCALE_FACTOR=nan" + ignored;
    QTest::newRow("1e9") << "QT_SCALE_FACTOR"
                         << "1e9" << 1 << "lumivar: QT_SCALE_FACTOR=1e9" + ignored;
    // A single factor without a screen name; the window is expected at twice its size, just as
    // with QT_SCALE_FACTOR=2.
    QTest::newRow("screens at 2") << "QT_SCREEN_SCALE_FACTORS"
                                  << "2" << 2 << QString();
    QTest::newRow("screens at inf")
        << "QT_SCREEN_SCALE_FACTORS"
        << "inf" << 1 << "lumivar: QT_SCREEN_SCALE_FACTORS=inf" + ignored;
}

// The real program on the test's X server: with a scale Qt cannot use it says
// so in one line and shows its main window as large as with no scale given;
// a usable one stays. It ends when asked.
void TestCommandLine::executableDropsAnUnusableScale() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(int, scale);
    QFETCH(QString, error);
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        QSKIP("xwininfo is not installed (scripts/deps.sh test installs it)");

    // Measured here and not in a set-up slot, so it costs nothing when these rows are skipped. If
    // the measurement fails before a size is read, the field stays empty and the next row tries
    // again.
    if (mMainAtOwnScale.isEmpty()) {
        QByteArray unused;
        startAndMeasure(QString(), QString(), &mMainAtOwnScale, &unused);
        // A failed check inside startAndMeasure() returns only from there. Without this the row
        // would go on with an empty size and add misleading failures.
        if (QTest::currentTestFailed())
            return;
    }
    QSize shown;
    QByteArray said;
    startAndMeasure(variable, value, &shown, &said);
    if (QTest::currentTestFailed())
        return;
    // The whole of what the program said, so a usable scale must bring no message and an unusable
    // one exactly one line.
    QCOMPARE(QString::fromLocal8Bit(said), error);
    // Both sizes are in the X server's pixels. With a plain size of 800x600, scale 2 must give
    // 1600x1200 and a dropped scale 800x600 again; whole factors keep the comparison free of
    // rounding.
    QCOMPARE(shown, mMainAtOwnScale * scale);
}

// Starts the real program on the test's X server with `variable` set to
// `value` (none if empty) and Qt's other scale variables unset; gives the
// size the X server has for its main window once the program says it is
// shown, and what it wrote to standard error beside its start-up trace. Then
// ends it as a desktop does, which it must follow.
void TestCommandLine::startAndMeasure(const QString &variable, const QString &value,
                                      QSize *mainWindow, QByteArray *said) {
    QProcess lumivar;
    // Keeps DISPLAY, unlike withoutDisplay(), because the window has to appear on a real X server
    // to be measured.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each of these can change the window's size and would make the plain measurement and the
    // row's incomparable. They are removed before the row's variable is inserted; the other way
    // round, the setting under test would be lost.
    for (const char *other :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
        env.remove(QLatin1StringView(other));
    if (!variable.isEmpty())
        env.insert(variable, value);
    env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
    // xwininfo sees X11 windows only, so the program must not choose another platform, such as
    // Wayland, by itself.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    lumivar.setProcessEnvironment(env);
    lumivar.start(QStringLiteral(LUMIVAR_EXECUTABLE), QStringList());
    QVERIFY(lumivar.waitForStarted(60000));
    QByteArray error;
    QTRY_VERIFY_WITH_TIMEOUT((error += lumivar.readAllStandardError()).contains("main-shown") ||
                                 lumivar.state() == QProcess::NotRunning,
                             120000);
    QVERIFY2(error.contains("main-shown"), error.constData());
    // The program's one top-level window with its class, once the splash's
    // native window has gone.
    const QRegularExpression window(
        QStringLiteral(R"("Lumivar": \("lumivar" "Lumivar"\)\s+(\d+)x(\d+))"));
    // Asks the X server for its whole window tree and takes the size from each matching line:
    // "Lumivar": ("lumivar" "Lumivar") 800x600+10+10 gives 800 by 600. The position after the size
    // is not read.
    const auto listed = [&window] {
        QProcess tree;
        tree.start(QStandardPaths::findExecutable(QStringLiteral("xwininfo")),
                   {QStringLiteral("-root"), QStringLiteral("-tree")});
        // The result need not be checked: if xwininfo is late or fails, the list comes out short
        // and the retry below asks again.
        tree.waitForFinished(30000);
        QList<QSize> found;
        for (auto it = window.globalMatch(QString::fromLocal8Bit(tree.readAllStandardOutput()));
             it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found << QSize(m.captured(1).toInt(), m.captured(2).toInt());
        }
        return found;
    };
    QList<QSize> windows;
    // Each attempt replaces `windows`, so the list that met the count is the one used next, and
    // first() has an element to return. More than one match means the splash is still there, so
    // the wait goes on.
    QTRY_COMPARE_WITH_TIMEOUT((windows = listed()).size(), 1, 30000);
    *mainWindow = windows.first();
    ::kill(static_cast<pid_t>(lumivar.processId()), SIGTERM);
    QVERIFY2(lumivar.waitForFinished(60000), "the program did not end when asked");
    QCOMPARE(lumivar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumivar.exitCode(), 0);
    // Read after the program has ended, so that messages from its shutdown count too and the last
    // line is complete before the text is split.
    error += lumivar.readAllStandardError();
    // Drops the trace this function switched on and the lines Qt writes under QStandardPaths;
    // anything else is kept, so an unexpected warning fails the row. The split removes the
    // newlines, which are put back, and the empty piece after the last one is skipped. Lines are
    // appended, so callers pass an empty array.
    for (const QByteArray &line : error.split('\n')) {
        if (!line.isEmpty() && !line.startsWith("lumivar-startup ") &&
            !line.startsWith("QStandardPaths: "))
            *said += line + '\n';
    }
}

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included at the end,
// after the definition; without it the class's meta-object code would be missing at link time.
LUMIVAR_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
