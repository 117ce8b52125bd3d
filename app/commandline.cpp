// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "catalogue.h"
#include "translations.h"

#include "platform/appinfo.h"

#include <QLatin1StringView>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <iterator>

namespace cli {

namespace {

// The options Qt 6 takes out of the argument list when the application object
// is made (QGuiApplication, QApplication, and the X11 platform plugin), each
// also spelt with two dashes. Those of the X11 plugin are let through on every
// platform, so that one command line serves X11 and Wayland sessions alike;
// where Qt does not take one it stays unused. tst_commandline checks that Qt
// takes every one of them.
struct QtOption {
    QLatin1StringView name;
    bool takesValue;
    // Also accepted as "-name=value".
    bool joinedValue = false;
};

constexpr QtOption kQtOptions[] = {
    {QLatin1StringView("-platform"), true},
    {QLatin1StringView("-platformpluginpath"), true},
    {QLatin1StringView("-platformtheme"), true},
    {QLatin1StringView("-plugin"), true},
    {QLatin1StringView("-qwindowgeometry"), true},
    {QLatin1StringView("-qwindowicon"), true},
    {QLatin1StringView("-qwindowtitle"), true},
    {QLatin1StringView("-session"), true},
    {QLatin1StringView("-style"), true, true},
    {QLatin1StringView("-stylesheet"), true, true},
    {QLatin1StringView("-qmljsdebugger"), true, true},
    {QLatin1StringView("-reverse"), false},
    {QLatin1StringView("-testability"), false},
    {QLatin1StringView("-widgetcount"), false},
    {QLatin1StringView("-qdebug"), false},
    {QLatin1StringView("-qdevel"), false},
    // The X11 platform plugin's.
    {QLatin1StringView("-display"), true},
    {QLatin1StringView("-geometry"), true},
    {QLatin1StringView("-title"), true},
    {QLatin1StringView("-icon"), true},
    {QLatin1StringView("-name"), true},
    {QLatin1StringView("-visual"), true},
    {QLatin1StringView("-nograb"), false},
    {QLatin1StringView("-dograb"), false},
};

enum class Match { None, Alone, WithValue, Joined };

// How `argument` names one of Qt's options; Qt reads "--name" as "-name".
Match matchQtOption(QStringView argument, const QtOption **found) {
    if (argument.startsWith(u"--"))
        argument = argument.mid(1);
    for (const QtOption &option : kQtOptions) {
        if (argument == option.name) {
            *found = &option;
            return option.takesValue ? Match::WithValue : Match::Alone;
        }
        if (option.joinedValue && argument.size() > option.name.size() &&
            argument.startsWith(option.name) && argument[option.name.size()] == u'=') {
            *found = &option;
            return Match::Joined;
        }
    }
    return Match::None;
}

QString name() {
    return QLatin1StringView(kCommandName);
}

// The catalogue the answers are looked up in; none for the program's own texts.
const QTranslator *gCatalogue = nullptr;

// A text of the command line's, from the catalogue where it has one.
QString text(const char *source) {
    if (gCatalogue) {
        const QString translated = gCatalogue->translate("CommandLine", source);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

// Characters that change how the rest of a line is shown: the bidirectional
// embeddings, overrides, isolates and marks, and the line and paragraph
// separators.
bool reordersOrBreaksTheLine(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C || c == 0x2028 || c == 0x2029;
}

CommandLineAnswer failure(const QString &line) {
    CommandLineAnswer answer;
    answer.run = false;
    answer.exitCode = 2;
    answer.standardError = name() + QStringLiteral(": ") + line + QLatin1Char('\n');
    return answer;
}

CommandLineAnswer help() {
    CommandLineAnswer answer;
    answer.run = false;
    //: lumivar --help. %1 is the command's name; the options (-h, --help, -platform, ...)
    //: stay as they are, their descriptions start in the same column, lines stay short.
    answer.standardOutput =
        text(
            QT_TRANSLATE_NOOP("CommandLine",
                              "Usage: %1 [QT-OPTION...]\n"
                              "Explorer-style desktop shell with web-browser windows.\n"
                              "\n"
                              "  -h, --help     show this help and exit\n"
                              "  -v, --version  show the version and exit\n"
                              "\n"
                              "The program takes no other arguments. The options every Qt program\n"
                              "takes are accepted, such as -platform NAME, -display DISPLAY,\n"
                              "-style STYLE and -reverse; the manual page lists them.\n"))
            .arg(name());
    return answer;
}

CommandLineAnswer version() {
    CommandLineAnswer answer;
    answer.run = false;
    answer.standardOutput = name() + QLatin1Char(' ') + QString::number(AppInfo::Major()) +
                            QLatin1Char('.') + QString::number(AppInfo::Minor()) +
                            QLatin1Char('.') + QString::number(AppInfo::Revision()) +
                            QLatin1Char('\n');
    return answer;
}

} // namespace

QString printableArgument(QStringView argument) {
    QString shown;
    shown.reserve(argument.size());
    for (const char32_t c : argument.toUcs4()) {
        if (c == u'\\') {
            shown += QLatin1StringView("\\\\");
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            shown += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else if (reordersOrBreaksTheLine(c)) {
            shown += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            shown += QStringView(QChar::fromUcs4(c));
        }
    }
    return shown;
}

CommandLineAnswer parseCommandLine(const QStringList &arguments) {
    enum class Asked { Nothing, Help, Version };
    Asked asked = Asked::Nothing;
    bool optionsEnded = false;
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        const QString &argument = *it;
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            //: %1 is the argument as given.
            return failure(
                text(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1': the program takes "
                                                      "no arguments"))
                    .arg(printableArgument(argument)));
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (argument == u"-h" || argument == u"--help") {
            if (asked == Asked::Nothing)
                asked = Asked::Help;
            continue;
        }
        if (argument == u"-v" || argument == u"--version") {
            if (asked == Asked::Nothing)
                asked = Asked::Version;
            continue;
        }
        const QtOption *option = nullptr;
        switch (matchQtOption(argument, &option)) {
        case Match::None:
            //: %1 is the option as given, %2 the command's name; --help stays as it is.
            return failure(
                text(QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1' (%2 --help lists the "
                                                      "options)"))
                    .arg(printableArgument(argument), name()));
        case Match::WithValue:
            if (std::next(it) == arguments.cend())
                //: %1 is one of Qt's options (-platform, -display, ...).
                return failure(text(QT_TRANSLATE_NOOP("CommandLine", "option '%1' needs a value"))
                                   .arg(printableArgument(argument)));
            ++it;
            break;
        case Match::Alone:
        case Match::Joined:
            break;
        }
    }
    switch (asked) {
    case Asked::Help:
        return help();
    case Asked::Version:
        return version();
    case Asked::Nothing:
        break;
    }
    return {};
}

std::optional<int> answerCommandLine(int argc, const char *const *argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    CommandLineAnswer answer = parseCommandLine(arguments);
    if (answer.run)
        return std::nullopt;
    // Only an answer looks for the user's catalogue: a start does not wait for it.
    const QLocale locale;
    if (locale.language() != QLocale::C) {
        Catalogue catalogue;
        if (catalogue.load(locale, QStringLiteral("lumivar"), translationsDirectory())) {
            gCatalogue = &catalogue.translator();
            answer = parseCommandLine(arguments);
            gCatalogue = nullptr;
        }
    }
    std::fputs(answer.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(answer.standardError.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return answer.exitCode;
}

} // namespace cli
