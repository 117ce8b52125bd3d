// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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
//   - the file, its directory and every directory above must be trusted
//     (platform::untrustedFileReason(): owned by root or the user, writable by
//     no one else, but a sticky directory root owns, as /tmp, may be writable
//     by all), so that nobody else can change what the resolved path names
//     before it is loaded;
//   - no variant of the file that Qt's loader would load in its place
//     ("<file>.avx2") may exist;
//   - the metadata is read before any of the plugin's code runs: the interface
//     id must be this loader's, and every step the "MetaData" object's
//     "Requires" asks of the host must have been registered (setHostStep());
//     the steps run, in the order asked, before the library is loaded;
//   - a library the process has for the file already (a preload's) must have
//     been mapped from the file checked: once the file is replaced, the old
//     code would run in the new one's place, so the load is refused;
//   - the instance must provide the interface.
// Logs each step through the category lumivar.plugins (off below warnings
// unless QT_LOGGING_RULES turns it on).
//
// preload() takes the same steps up to the instance, and has the library and
// everything it needs mapped by a worker thread, so that a later load() of the
// same file finds it done; load() waits for a preload under way and then
// checks the file again as always. A loader is used from the GUI thread only.
class LUMIVAR_CORE_EXPORT PluginLoader {
public:
    // What the host does when a plugin asks for it by name, on the GUI thread,
    // before any of the plugin's code runs. It reports its own failure (the
    // plugin then fails as it would without the step).
    using HostStep = std::function<void()>;

    PluginLoader(QString fileName, QByteArray iid);
    // The library is not unloaded: windows the plugin opened may outlive the
    // loader, and a library with the web engine in it cannot be unloaded. A
    // preload under way is waited for.
    ~PluginLoader();
    PluginLoader(const PluginLoader &) = delete;
    PluginLoader &operator=(const PluginLoader &) = delete;

    // Registers (or replaces) the step a plugin's metadata names `name`.
    void setHostStep(const QString &name, HostStep step);
    bool hasHostStep(const QString &name) const;

    PluginResult load(const QString &directory);
    // Begins loading the plugin in `directory` without making its instance:
    // the checks and host steps here, mapping the checked file on a worker
    // thread. Does nothing once loaded or preloaded; a plugin that would be
    // refused is not touched (load() reports why).
    void preload(const QString &directory);
    // Whether a preload's worker is still mapping the library.
    bool preloading() const;

    const QString &fileName() const { return mFileName; }
    const QByteArray &iid() const { return mIid; }

private:
    struct Checked;
    Checked check(const QString &directory) const;
    void runHostSteps(const Checked &checked);
    void finishPreload();

    QString mFileName;
    QByteArray mIid;
    std::vector<std::pair<QString, HostStep>> mHostSteps;
    std::unique_ptr<QPluginLoader> mLoaded;
    QString mLoadedPath;
    // The preload's worker and what it was given; joined before anything else
    // looks at the library.
    std::thread mPreloader;
    std::shared_ptr<std::atomic<bool>> mPreloadDone;
    QString mPreloadedPath;
};

} // namespace tk
