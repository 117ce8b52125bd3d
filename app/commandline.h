// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

// What the command line asks for: start the program, or print a text and end
// with a status.
struct CommandLineAnswer {
    bool run = true;
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// Reads the arguments after the program's name, before the application object
// exists (so that --help and --version answer without a display). The program
// takes no arguments of its own: -h/--help and -v/--version print their text
// and end with 0; Qt's own options (-platform NAME, -display NAME, -style
// NAME, -reverse, ...) are let through for QApplication to take; anything
// else, or a Qt option without its value, is named in one line on standard
// error and ends with 2. A wrong argument anywhere outranks --help and
// --version; between those two the first one given wins.
CommandLineAnswer parseCommandLine(const QStringList &arguments);

// An argument as a terminal shows it, never obeys it: every control character
// (C0, DEL, C1), every character that reorders or breaks the line it is
// shown in (the bidirectional controls, the line and paragraph separators)
// and the backslash itself are written as escapes (\x1b, \u202e, \\), so
// that the echo reads as the argument was written, in one line.
QString printableArgument(QStringView argument);

// Answers main()'s argument vector: prints what parseCommandLine() gives and
// returns the exit status, or nothing when the program is to start.
std::optional<int> answerCommandLine(int argc, const char *const *argv);

// The command's name in every text above.
inline constexpr char kCommandName[] = "lumivar";

} // namespace cli
