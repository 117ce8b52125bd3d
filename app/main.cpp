// SPDX-License-Identifier: MIT
#include "app/browserhost.h"
#include "app/commandline.h"
#include "app/module1.h"
#include "app/scalefactors.h"
#include "app/translations.h"
#include "mainwindow/frmmain.h"
#include "platform/appinfo.h"
#include "platform/processenvironment.h"
#include "run/application.h"
#include "toolkit/accessibility.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

// How long the teardown after the event loop may take before it is cut short.
constexpr auto kTeardownLimit = std::chrono::seconds(10);

int main(int argc, char *argv[]) {
    // --help, --version and wrong arguments are answered before the
    // application object exists: they need no display.
    if (const std::optional<int> answered = cli::answerCommandLine(argc, argv))
        return *answered;
    // A scale Qt cannot lay windows out at would leave a process with nothing
    // on the screen; it is dropped while the environment is still read by
    // this thread alone.
    scale::dropUnusableScaleFactors();
    platform::prepareProcessEnvironment();
    QApplication app(argc, argv);
    // Qt's own texts and the program's follow the user's language.
    const QtTranslations qtTranslations;
    const ProgramTranslations programTranslations;
    // The name is also what untitled message boxes show. No display name is
    // set: Qt would append it to every window's caption.
    QApplication::setApplicationName(AppInfo::Title());
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(AppInfo::Major())
                                            .arg(AppInfo::Minor())
                                            .arg(AppInfo::Revision()));
    QGuiApplication::setDesktopFileName(AppInfo::AppId());
    // The window icon is set once the splash is on the screen (Module1::Main).

    int rc = 0;
    {
        // What lives as long as the run; its windows go before Qt does.
        tk::Application application;
        // Before any window exists, so that screen readers read every one of
        // them with the toolkit's own interfaces.
        tk::installAccessibility();
        browserhost::install(application);
        Module1::HandleEndOfSession();
        Module1::Main();
        rc = QApplication::exec();
    }
    // Everything the program keeps is stored by now. What is left is the
    // teardown of the QApplication, which on Qt's Wayland platform can
    // wait forever: it joins its event thread while that thread waits inside
    // the Wayland client library for a read that never comes. A teardown that
    // has not ended after a while is cut short, with the program's exit status.
    std::thread([rc] {
        std::this_thread::sleep_for(kTeardownLimit);
        std::fflush(nullptr);
        std::_Exit(rc);
    }).detach();
    return rc;
}
