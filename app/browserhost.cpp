// SPDX-License-Identifier: MIT
#include "browserhost.h"

#include "browserapi/browserwindows.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "run/pluginloader.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QtGlobal>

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

void install(tk::Application &application) {
    application.plugin(QLatin1String(browserapi::PluginFileName), LUMIVAR_BROWSERWINDOWS_IID)
        .setHostStep(kSharedContext, ensureSharedOpenGLContext);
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

// The window's sign of intent loads the plugin, the web engine and what they
// need ahead, so that the click finds them loaded: the menu takes longer to
// read than the load takes, a click that comes first waits for it, and a menu
// closed without the click leaves it loaded for the next time. Every click
// opens another, independent browser window; the plugin shows it without an
// owner and keeps no reference to it (it deletes itself when closed).
void attach(frmMain &window) {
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
