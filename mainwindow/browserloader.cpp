// SPDX-License-Identifier: MIT
#include "browserloader.h"

#include "toolkit/browserwindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QtGui/private/qopenglcontext_p.h>

namespace mainwindow {

namespace {

const QString kPluginFile = QStringLiteral("liblumivarbrowser.so");

bool runsFromBuildTree() {
    const QString build = QFileInfo(QStringLiteral(LUMIVAR_BUILD_DIR)).canonicalFilePath();
    const QString app = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    return !build.isEmpty() && (app == build || app.startsWith(build + QLatin1Char('/')));
}

// The web engine renders through Qt's global shared OpenGL context. Qt makes
// that context in the application object's constructor only when the engine's
// library is already loaded by then (its start-up routine asks for shared
// contexts), which is what made every start pay for OpenGL. Loaded later, the
// engine finds no shared context and refuses to start, so it is made here,
// once, before the plugin and with it the engine are loaded. Qt offers no
// public call for this; the private one below is the one Qt's own start-up
// uses, and it has kept its form through Qt 6.
void ensureSharedOpenGLContext() {
#if QT_VERSION_MAJOR != 6
#error "Check how this Qt version lets the web engine start after the application object"
#endif
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) {
        // The engine reports its own failure when it starts without one.
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

} // namespace

QString browserPluginDirectory() {
    const QString fromEnvironment = qEnvironmentVariable("LUMIVAR_PLUGIN_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return runsFromBuildTree() ? QStringLiteral(LUMIVAR_BUILD_PLUGIN_DIR)
                               : QStringLiteral(LUMIVAR_INSTALLED_PLUGIN_DIR);
}

tk::BrowserWindows *browserWindows(QString *error) {
    // Kept for the rest of the run: the plugin is never unloaded.
    static QPluginLoader *loaded = nullptr;
    if (loaded)
        return qobject_cast<tk::BrowserWindows *>(loaded->instance());

    const QString path = QDir(browserPluginDirectory()).filePath(kPluginFile);
    auto fail = [&](const QString &why) -> tk::BrowserWindows * {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("%1: no such file").arg(path));

    auto *loader = new QPluginLoader(path);
    // The interface's id is read from the plugin's metadata before any of its
    // code runs: a plugin for another version of the interface is not loaded.
    const QString iid = loader->metaData().value(QLatin1String("IID")).toString();
    if (iid.isEmpty()) {
        const QString why = loader->errorString();
        delete loader;
        return fail(QStringLiteral("%1: %2").arg(path, why));
    }
    if (iid != QLatin1String(LUMIVAR_BROWSERWINDOWS_IID)) {
        delete loader;
        return fail(QStringLiteral("%1: the plugin provides %2, not %3")
                        .arg(path, iid, QLatin1String(LUMIVAR_BROWSERWINDOWS_IID)));
    }

    ensureSharedOpenGLContext();
    QObject *instance = loader->instance();
    auto *windows = qobject_cast<tk::BrowserWindows *>(instance);
    if (!windows) {
        const QString why = instance ? QStringLiteral("the plugin does not provide %1")
                                           .arg(QLatin1String(LUMIVAR_BROWSERWINDOWS_IID))
                                     : loader->errorString();
        loader->unload();
        delete loader;
        return fail(QStringLiteral("%1: %2").arg(path, why));
    }
    loaded = loader;
    return windows;
}

} // namespace mainwindow
