// SPDX-License-Identifier: MIT
// Reads its arguments as the program does, then lets QApplication take its
// own: prints every argument Qt left behind, one a line. Exit status 3 when
// the program's reading would not have started the program.
#include "app/commandline.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const cli::CommandLineAnswer answer = cli::parseCommandLine(arguments);
    if (!answer.run) {
        std::fputs(answer.standardError.toLocal8Bit().constData(), stderr);
        return 3;
    }
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
