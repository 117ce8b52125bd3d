// SPDX-License-Identifier: MIT
#include "app/module1.h"
#include "mainwindow/frmmain.h"
#include "platform/appinfo.h"
#include "platform/termination.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The name is also what untitled message boxes show. No display name is
    // set: Qt would append it to every window's caption.
    QApplication::setApplicationName(AppInfo::Title());
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(AppInfo::Major())
                                            .arg(AppInfo::Minor())
                                            .arg(AppInfo::Revision()));
    QGuiApplication::setDesktopFileName(AppInfo::AppId());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lumivar/lumivar.png")));

    // Asked to end by a signal, the program ends as File > Close ends it: the
    // other windows close, the settings are stored. Then it quits even if a
    // modal box was up, which would otherwise keep it running.
    platform::handleTerminationSignals(&app, [] {
        if (Module1::gMainWindow)
            Module1::gMainWindow->close();
        QCoreApplication::quit();
    });

    Module1::Main();
    const int rc = QApplication::exec();
    // Windows go before the application object does.
    delete Module1::gMainWindow;
    return rc;
}
