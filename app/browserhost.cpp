// SPDX-License-Identifier: MIT
#include "browserhost.h"

#include "browserapi/browserwindows.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "run/pluginloader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPointer>
#include <QtGlobal>

#include <dlfcn.h>

#include <memory>

// The program's one private Qt header: Qt's global shared OpenGL context has
// no public setter. Its two calls (qt_gl_global_share_context() and
// qt_gl_set_global_share_context()) are as Qt 6.4 has them; another version
// may have changed or dropped them, so it is not built against unchecked.
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Written against Qt 6.4's private qopenglcontext_p.h: check it in this Qt version"
#endif
#include <QtGui/private/qopenglcontext_p.h>

namespace browserhost {

namespace {

Q_LOGGING_CATEGORY(lcHost, "lumivar.plugins", QtWarningMsg)

const QString kSharedContext = QStringLiteral("SharedOpenGLContext");

// What making the shared context maps, for the preload's worker to map
// first: Qt's GLX integration for X11, Mesa's GLX library and its driver
// (with LLVM, about half the context's cost when the GUI thread maps it). The
// driver named is the software one, which every Mesa install has; Mesa
// installs every driver as that one file here, so the display's own driver
// is mapped with it. What is not there is left to the context.
QStringList sharedContextLibraries() {
    QStringList out;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QString glx = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                            QLatin1String("/xcbglintegrations/libqxcb-glx-integration.so");
        if (QFileInfo::exists(glx))
            out << glx;
    }
    out << QStringLiteral("libGLX_mesa.so.0");
    const QString driver =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QLatin1String("/dri/swrast_dri.so");
    if (QFileInfo::exists(driver))
        out << driver;
    return out;
}

// Has the application object own a shared context made off the GUI thread.
void adopt(QOpenGLContext *context) {
    QCoreApplication *application = QCoreApplication::instance();
    if (context && application && !context->parent() && context->thread() == application->thread())
        context->setParent(application);
}

// Mesa's GLX library sets up its driver for every screen of a display (the
// screen's configurations, the rasteriser's threads, the driver's options)
// the first time it is asked anything about that display, here its
// extensions, on the X connection Qt opened after making Xlib safe for
// threads (XInitThreads).
void setUpDriver(Display *display) {
    using DefaultScreen = int (*)(Display *);
    using QueryExtensions = const char *(*)(Display *, int);
    const auto screen = reinterpret_cast<DefaultScreen>(::dlsym(RTLD_DEFAULT, "XDefaultScreen"));
    const auto query =
        reinterpret_cast<QueryExtensions>(::dlsym(RTLD_DEFAULT, "glXQueryExtensionsString"));
    if (screen && query)
        query(display, screen(display));
}

// The shared context made on the calling thread, which is not the GUI
// thread, and handed to the GUI thread, where the context object lives from
// then on (the application object owns it). When the platform cannot make
// contexts off the GUI thread (Qt asks the driver once, with a probe
// context, and keeps the answer: the engine asks the same when it starts),
// nothing is made and the step makes it on the GUI thread. Returns whether
// the shared context is there.
bool makeContextOffGuiThread() {
    if (qt_gl_global_share_context())
        return true;
    if (!QOpenGLContext::supportsThreadedOpenGL())
        return false;
    auto context = std::make_unique<QOpenGLContext>();
    if (!context->create())
        return false; // the step tries again on the GUI thread and reports it
    QCoreApplication *application = QCoreApplication::instance();
    context->moveToThread(application->thread());
    const QPointer<QOpenGLContext> made = context.release();
    qt_gl_set_global_share_context(made);
    qCDebug(lcHost) << "made the shared OpenGL context on the preload's worker";
    // The application object owns it, as it owns one the GUI thread made;
    // the step gives it over too when the load comes first.
    QMetaObject::invokeMethod(
        application, [made] { adopt(made); }, Qt::QueuedConnection);
    return true;
}

// The part of the "SharedOpenGLContext" step that needs no GUI thread, for
// the preload's worker: the driver's set-up, then the context itself, which
// the GUI thread only adopts. Without an X display, nothing.
tk::PluginLoader::AheadStep makeContextAhead() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    return [display] {
        setUpDriver(display);
        return makeContextOffGuiThread();
    };
}

} // namespace

// The web engine renders through Qt's global shared OpenGL context. Qt makes
// that context in the application object's constructor only when the engine's
// library is already loaded by then (its start-up routine asks for shared
// contexts), which is what made every start pay for OpenGL. Loaded later, the
// engine finds no shared context and refuses to start, so a plugin with the
// engine in it asks for the context in its metadata and gets it here, before
// its library is loaded. Qt offers no public call for this; the private one
// below is the one Qt's own start-up uses. The context belongs to the
// application object.
void ensureSharedOpenGLContext() {
    if (QOpenGLContext *made = qt_gl_global_share_context()) {
        adopt(made);
        qCDebug(lcHost) << "the shared OpenGL context is there already";
        return;
    }
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) {
        // The engine reports its own failure when it starts without one.
        qCDebug(lcHost) << "no shared OpenGL context could be made";
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
    qCDebug(lcHost) << "made the shared OpenGL context";
}

void install(tk::Application &application) {
    application.plugin(QLatin1String(browserapi::PluginFileName), LUMIVAR_BROWSERWINDOWS_IID)
        .setHostStep(kSharedContext, ensureSharedOpenGLContext, sharedContextLibraries(),
                     makeContextAhead());
}

tk::PluginLoader *loader() {
    tk::Application *application = tk::Application::instance();
    if (!application)
        return nullptr;
    return &application->plugin(QLatin1String(browserapi::PluginFileName),
                                LUMIVAR_BROWSERWINDOWS_IID);
}

void preload() {
    if (tk::PluginLoader *browser = loader())
        browser->preload(tk::pluginDirectory());
}

void mapAhead() {
    if (tk::PluginLoader *browser = loader())
        browser->mapAhead(tk::pluginDirectory());
}

// The window's first sign of intent (the View menu beginning to open) has
// what the host step needs mapped and, where it can be, the step's work done
// on the worker; the next (the menu on the screen, the pointer on Web
// Browser) loads the plugin, the web engine and what they need ahead, on the
// worker right after the step's work when that was done there, so that the
// click finds them loaded and the GUI thread stays free: the menu takes
// longer to read than the load takes, a click that comes first waits for it,
// and a menu closed without the click leaves it loaded for the next time. Every click
// opens another, independent browser window; the plugin shows it without an
// owner and keeps no reference to it (it deletes itself when closed).
void attach(frmMain &window) {
    QObject::connect(&window, &frmMain::browserIntentBegins, &window, [] { mapAhead(); });
    QObject::connect(&window, &frmMain::browserIntent, &window, [] { preload(); });
    window.SetBrowserOpener([](const QString &address, QString &why) {
        tk::PluginLoader *plugin = loader();
        const tk::PluginResult loaded =
            plugin ? plugin->load(tk::pluginDirectory())
                   : tk::PluginResult::failed(
                         QCoreApplication::translate("frmMain", "the program is ending"));
        auto *browser = loaded.as<browserapi::BrowserWindows>();
        if (!browser) {
            why = loaded.reason();
            return false;
        }
        browser->open(address);
        return true;
    });
}

} // namespace browserhost
