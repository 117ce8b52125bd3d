// SPDX-License-Identifier: MIT
#include "app/module1.h"
#include "mainwindow/frmmain.h"
#include "platform/appinfo.h"
#include "platform/processenvironment.h"
#include "platform/settings.h"

#include <QApplication>
#include <QIcon>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char *argv[]) {
    platform::prepareProcessEnvironment();
    QApplication app(argc, argv);
    // The settings store of the run (the parsed file, the lock-wait budget,
    // the failures reported): it outlives every window that reads or stores.
    platform::SettingsStore settings;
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
    // Everything the program keeps is stored by now. What is left is the
    // teardown of the application object, which on Qt's Wayland platform can
    // wait forever: it joins its event thread while that thread waits inside
    // the Wayland client library for a read that never comes. A teardown that
    // has not ended after a while is cut short, with the program's exit status.
    std::thread([rc] {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        std::fflush(nullptr);
        std::_Exit(rc);
    }).detach();
    return rc;
}
