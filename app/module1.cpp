// SPDX-License-Identifier: MIT
#include "module1.h"

#include "browserhost.h"
#include "frmsplash.h"

#include "mainwindow/frmmain.h"
#include "platform/appinfo.h"
#include "platform/termination.h"
#include "run/application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Module1 {

MainWindowRef gMainWindow;

MainWindowRef &MainWindowRef::operator=(frmMain *window) {
    tk::SetMainWindow(window);
    return *this;
}

MainWindowRef::operator frmMain *() const {
    const tk::Application *application = tk::Application::instance();
    return application ? application->mainWindow<frmMain>() : nullptr;
}

namespace {

// With LUMIVAR_TRACE_STARTUP set, each stage of the start-up is printed for the
// start-up benchmark: microseconds since the first stage, then the monotonic
// clock in microseconds, which an outside observer can compare with its own.
void trace(const char *stage) {
    static const bool on = qEnvironmentVariableIsSet("LUMIVAR_TRACE_STARTUP");
    if (!on)
        return;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "lumivar-startup %s %lld %lld\n", stage,
                 static_cast<long long>(clock.nsecsElapsed() / 1000),
                 static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    std::fflush(stderr);
}

} // namespace

void Main() {
    auto *splash = new frmSplash;
    splash->Show();
    trace("splash-shown");
    // The program's icon, for the windows to come, once the splash is up: a
    // QIcon made from the file name looks for icon engines and image-format
    // plugins (and loads what they need) before the first pixel. Qt's own
    // PNG reader needs no plugin.
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(QStringLiteral(":/lumivar/lumivar.png"), "PNG"))));
    // The settings file is read while the splash repaints, once the splash is
    // on the screen: the main window's load finds it parsed, whatever its size.
    if (tk::Application *application = tk::Application::instance())
        application->settings().preload(AppInfo::Title());
    for (int i = 1; i <= kSplashRepaints; ++i)
        splash->repaint();
    trace("repaints-done");
    auto *main = new frmMain;
    gMainWindow = main;
    browserhost::attach(*main);
    main->Load();
    splash->Unload();
    trace("splash-gone");
    main->Show();
    // The direction the window took: the language's, or the other under -reverse.
    if (main->isRightToLeft())
        trace("main-mirrored");
    trace("main-shown");
}

namespace {

QtMessageHandler gPreviousMessageHandler = nullptr;

// When the X server goes away, Qt's xcb plugin says so in a warning and then
// calls exit(). The exit handlers would then tear down the libraries' state
// while the web engine's threads still run, and one of them crashes. Nothing
// can be shown or saved without a display, so the program ends at once,
// right after the warning, without running the exit handlers.
void endWhenTheDisplayIsLost(QtMsgType type, const QMessageLogContext &context,
                             const QString &message) {
    if (gPreviousMessageHandler)
        gPreviousMessageHandler(type, context, message);
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

void HandleEndOfSession() {
    gPreviousMessageHandler = qInstallMessageHandler(endWhenTheDisplayIsLost);
    // Asked to end by a signal, the program ends as File > Close ends it: the
    // other windows close, the settings are stored. Then it quits even if a
    // modal box was up, which would otherwise keep it running.
    platform::handleTerminationSignals(qApp, [] {
        if (gMainWindow)
            gMainWindow->close();
        QCoreApplication::quit();
    });
    // A session that is ending asks for the user's data first; the windows
    // stay open (the logout can still be cancelled).
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager &) {
        if (gMainWindow)
            gMainWindow->StoreSettings();
    });
}

} // namespace Module1
