// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QPluginLoader;

namespace tk {

// The directory the program's plugins are loaded from: $LUMIVAR_PLUGIN_DIR when
// it is set (for tests and developers), else pluginDirectoryBeside() the
// running executable's directory.
LUMIVAR_CORE_EXPORT QString pluginDirectory();

// The plugin directory of a program whose executable is in executableDir: the
// installed layout's path from bindir to the plugins, which the build tree lays
// out beside the built executable too. No absolute path is compiled in.
LUMIVAR_CORE_EXPORT QString pluginDirectoryBeside(const QString &executableDir);

// Why a plugin file or directory may not be trusted: it is not owned by root
// or by the user the program runs as, or others than its owner may write to
// it (the dynamic loader's rule for secure paths). Empty when it may be.
// `path` must have no symbolic links left in it.
LUMIVAR_CORE_EXPORT QString untrustedReason(const QString &path);

// What a load gave: the plugin's instance, or the reason it could not be had.
class LUMIVAR_CORE_EXPORT PluginResult {
public:
    static PluginResult loaded(QObject *instance, const QString &path);
    static PluginResult failed(const QString &reason);

    explicit operator bool() const { return mInstance != nullptr; }
    QObject *instance() const { return mInstance; }
    // The file that was checked and loaded, with every link resolved.
    const QString &path() const { return mPath; }
    // Why there is no instance, naming the file concerned.
    const QString &reason() const { return mReason; }

    template <class Interface> Interface *as() const {
        return qobject_cast<Interface *>(mInstance);
    }

private:
    QObject *mInstance = nullptr;
    QString mPath;
    QString mReason;
};

// Loads one plugin, named by its file name and interface id, the first time
// load() succeeds, and keeps it while the loader lives; until then every load()
// tries again. The steps, each refusing with its reason:
//   - the directory and the file are resolved once, links and all, and the
//     resolved file is the one checked and the one loaded;
//   - the file and its directory must be trusted (untrustedReason()), and so
//     must every directory above (by the same rule, but a sticky directory
//     root owns, as /tmp, may be writable by all), so that nobody else can
//     change what the resolved path names before it is loaded;
//   - no variant of the file that Qt's loader would load in its place
//     ("<file>.avx2") may exist;
//   - the metadata is read before any of the plugin's code runs: the interface
//     id must be this loader's, and what the "MetaData" object's "Requires"
//     asks of the host is done (only "SharedOpenGLContext" is known);
//   - the instance must provide the interface.
// Logs each step through the category lumivar.plugins (off below warnings
// unless QT_LOGGING_RULES turns it on).
class LUMIVAR_CORE_EXPORT PluginLoader {
public:
    PluginLoader(QString fileName, QByteArray iid);
    // The library is not unloaded: windows the plugin opened may outlive the
    // loader, and a library with the web engine in it cannot be unloaded.
    ~PluginLoader();
    PluginLoader(const PluginLoader &) = delete;
    PluginLoader &operator=(const PluginLoader &) = delete;

    PluginResult load(const QString &directory);
    const QString &fileName() const { return mFileName; }
    const QByteArray &iid() const { return mIid; }

private:
    QString mFileName;
    QByteArray mIid;
    std::unique_ptr<QPluginLoader> mLoaded;
    QString mLoadedPath;
};

} // namespace tk
