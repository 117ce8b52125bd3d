// SPDX-License-Identifier: MIT
#include "app/module1.h"
#include "mainwindow/frmmain.h"
#include "platform/appinfo.h"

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

    Module1::HandleEndOfSession();
    Module1::Main();
    const int rc = QApplication::exec();
    // Windows go before the application object does.
    delete Module1::gMainWindow;
    return rc;
}
