// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include "platform/preload.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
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
// checks the file again as always. The host steps run once for a file,
// whether at its preload or at its load. mapAhead() begins earlier still: it
// has the libraries the asked-for steps name mapped by the worker, so that
// the steps themselves then find them there. A loader is used from the GUI
// thread only.
class LUMIVAR_CORE_EXPORT PluginLoader {
public:
    // What the host does when a plugin asks for it by name, on the GUI thread,
    // before any of the plugin's code runs. It reports its own failure (the
    // plugin then fails as it would without the step).
    using HostStep = std::function<void()>;
    // The part of a step that needs no GUI thread, run on the preload's
    // worker. It returns whether it did what the step provides, so that the
    // plugin's code may be mapped before the step itself runs (the step then
    // runs at the load, once, to take over what was made); false leaves that
    // to the step, on the GUI thread, before the plugin's code is mapped.
    using AheadStep = std::function<bool()>;

    PluginLoader(QString fileName, QByteArray iid);
    // The library is not unloaded: windows the plugin opened may outlive the
    // loader, and a library with the web engine in it cannot be unloaded. A
    // preload under way is waited for.
    ~PluginLoader();
    PluginLoader(const PluginLoader &) = delete;
    PluginLoader &operator=(const PluginLoader &) = delete;

    // Registers (or replaces) the step a plugin's metadata names `name`, with
    // the libraries (file names or paths, as dlopen() takes them) it will
    // map, and the part of its work that needs no GUI thread (`ahead`): a
    // preload has the libraries mapped and then `ahead` run on its worker,
    // before the step runs. A library that cannot be mapped is left to the
    // step.
    void setHostStep(const QString &name, HostStep step, QStringList libraries = {},
                     AheadStep ahead = {});
    bool hasHostStep(const QString &name) const;

    PluginResult load(const QString &directory);
    // Begins loading the plugin in `directory` without making its instance:
    // the checks here; on the worker the libraries of the steps it asks for
    // (as mapAhead()); then, back on the GUI thread once the event loop runs,
    // the host steps; then on the worker the checked file. When every step's
    // part for the worker did what the step provides, the worker maps the
    // file at once, and the steps run at the load. Does nothing once
    // that file is loaded or preloaded; a plugin that would be refused is not
    // touched (load() reports why). A preload of another file (another
    // directory) is served after the first.
    void preload(const QString &directory);
    // The checks, and the libraries of the steps the plugin asks for mapped on
    // the worker; no step runs, none of the plugin's code is mapped.
    void mapAhead(const QString &directory);
    // Whether the worker has work of a preload left.
    bool preloading() const;
    // Returns once the worker has done what it was given so far; load() waits
    // here first.
    void waitForPreload();
    // See platform::Preload::setWaitHook (for tests).
    void setPreloadWaitHook(std::function<void()> hook);

    const QString &fileName() const { return mFileName; }
    const QByteArray &iid() const { return mIid; }

private:
    struct Checked;
    struct Step {
        QString name;
        HostStep run;
        QStringList libraries;
        AheadStep ahead;
    };
    // Whether every step's part for the worker did what its step provides:
    // written by the worker, read by its later work.
    using DoneAhead = std::shared_ptr<bool>;
    Checked check(const QString &directory) const;
    QString requirements(const QPluginLoader &loader, const QString &path,
                         QStringList &steps) const;
    const Step *step(const QString &name) const;
    DoneAhead mapStepLibraries(const Checked &checked);
    void runHostSteps(const QString &path, const QStringList &steps);
    void preloadChecked(const QString &path, const QStringList &steps);

    QString mFileName;
    QByteArray mIid;
    std::vector<Step> mHostSteps;
    std::unique_ptr<QPluginLoader> mLoaded;
    QString mLoadedPath;
    // The files whose steps have run, whose steps' libraries were handed to
    // the worker, and which the worker was given to map.
    QSet<QString> mStepsRun;
    QHash<QString, DoneAhead> mMappedAhead;
    QSet<QString> mPreloaded;
    // What lets the worker hand the rest of a preload back to the GUI
    // thread; it goes with the loader, and what it was handed with it.
    std::unique_ptr<QObject> mGuiSide;
    // Preloads whose steps may yet wait for the event loop.
    std::atomic<int> mHandedBack = 0;
    // Last: ends first, waiting for the work that uses the members above.
    platform::Preload mPreload;
};

} // namespace tk
