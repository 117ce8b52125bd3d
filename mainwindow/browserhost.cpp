// SPDX-License-Identifier: MIT
#include "browserhost.h"

#include "browserapi/browserwindows.h"
#include "run/application.h"
#include "run/pluginloader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QOpenGLContext>
#include <QTimer>
#include <QWindow>
#include <QtGui/private/qopenglcontext_p.h>

#include <dlfcn.h>

namespace browserhost {

namespace {

Q_LOGGING_CATEGORY(lcHost, "lumivar.plugins", QtWarningMsg)

// The web engine renders through Qt's global shared OpenGL context. Qt makes
// that context in the application object's constructor only when the engine's
// library is already loaded by then (its start-up routine asks for shared
// contexts), which is what made every start pay for OpenGL. Loaded later, the
// engine finds no shared context and refuses to start, so a plugin with the
// engine in it asks for the context in its metadata and gets it here, before
// its library is loaded. Qt offers no public call for this; the private one
// below is the one Qt's own start-up uses, and it has kept its form through
// Qt 6. The context belongs to the application object.
void ensureSharedOpenGLContext() {
#if QT_VERSION_MAJOR != 6
#error "Check how this Qt version lets the web engine start after the application object"
#endif
    if (qt_gl_global_share_context()) {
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

// The part of making the shared context that belongs to no thread, for the
// preload's worker: Mesa's GLX library sets up its driver for every screen
// of a display (the screen's configurations, the rasteriser's threads, the
// driver's options) the first time it is asked anything about that display,
// here its extensions, on the X connection Qt opened after making Xlib safe
// for threads (XInitThreads). The context itself is then made on the GUI
// thread in a fraction of the time. Without an X display, nothing.
std::function<void()> setUpDriverAhead() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    return [display] {
        using DefaultScreen = int (*)(Display *);
        using QueryExtensions = const char *(*)(Display *, int);
        const auto screen =
            reinterpret_cast<DefaultScreen>(::dlsym(RTLD_DEFAULT, "XDefaultScreen"));
        const auto query =
            reinterpret_cast<QueryExtensions>(::dlsym(RTLD_DEFAULT, "glXQueryExtensionsString"));
        if (screen && query)
            query(display, screen(display));
    };
}

// Waits for the menu's first paint after each show that reaches the screen
// (Qt may paint a new window before the window system has exposed it, and
// puts that on the screen only with the expose), then has the preload run
// once the event loop is back.
class AfterPaint : public QObject {
public:
    explicit AfterPaint(QMenu *menu)
        : QObject(menu) {
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            mArmed = true;
        } else if (event->type() == QEvent::Paint && mArmed && exposed(watched)) {
            mArmed = false;
            QTimer::singleShot(0, watched, [] { preload(); });
        }
        return false;
    }

private:
    static bool exposed(QObject *menu) {
        QWindow *window = static_cast<QWidget *>(menu)->windowHandle();
        return window && window->isExposed();
    }

    bool mArmed = false;
};

} // namespace

tk::PluginLoader *loader() {
    tk::Application *application = tk::Application::instance();
    if (!application)
        return nullptr;
    tk::PluginLoader &browser =
        application->plugin(QLatin1String(browserapi::PluginFileName), LUMIVAR_BROWSERWINDOWS_IID);
    const QString sharedContext = QStringLiteral("SharedOpenGLContext");
    if (!browser.hasHostStep(sharedContext))
        browser.setHostStep(sharedContext, ensureSharedOpenGLContext, sharedContextLibraries(),
                            setUpDriverAhead());
    return &browser;
}

void preload() {
    if (tk::PluginLoader *browser = loader())
        browser->preload(tk::pluginDirectory());
}

void mapAhead() {
    if (tk::PluginLoader *browser = loader())
        browser->mapAhead(tk::pluginDirectory());
}

void preloadWhenShown(QMenu *menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [] { mapAhead(); });
    new AfterPaint(menu);
}

} // namespace browserhost
