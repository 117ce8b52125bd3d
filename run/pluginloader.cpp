// SPDX-License-Identifier: MIT
#include "pluginloader.h"

#include "platform/filetrust.h"
#include "platform/posixutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tk {

namespace {

using platform::posix::errnoText;

// Off below warnings by default: the caller reports a failure to the user; the
// steps are for QT_LOGGING_RULES="lumivar.plugins.debug=true".
Q_LOGGING_CATEGORY(lcPlugins, "lumivar.plugins", QtWarningMsg)

// The path with every symbolic link resolved, or the reason it has none.
QString resolve(const QString &path, QString *reason) {
    char resolved[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), resolved)) {
        *reason = errno == ENOENT
                      ? QCoreApplication::translate("PluginLoader", "%1: no such file").arg(path)
                      : QStringLiteral("%1: %2").arg(path, errnoText(errno));
        return {};
    }
    return QFile::decodeName(resolved);
}

// Qt's library loader does not always load the file it is given: on x86 with
// AVX2 (Qt 6, tested with 6.4) it first tries "<file>.avx2" beside a plugin,
// after it has read the metadata from the file itself, so the code would come
// from a file nobody checked. A plugin with such a variant is refused whoever
// owns the variant; in a trusted directory nobody else can add one later.
QString variantReason(const QString &path) {
    const QString variant = path + QLatin1String(".avx2");
    struct stat st;
    if (::lstat(QFile::encodeName(variant).constData(), &st) == 0)
        return QCoreApplication::translate("PluginLoader", "%1 would be loaded in place of %2")
            .arg(variant, path);
    return {};
}

// Which file the library the dynamic loader already has for `path` was
// mapped from, when it has one: dlopen() of the path finds a library loaded
// under that name, or from that file, and hands back that one whatever the
// file at the path is now. Read from the process's own map, at the library's
// dynamic section.
enum class Mapped { Nothing, File, Unknown };
Mapped fileMappedFor(const QString &path, dev_t &device, ino_t &inode) {
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return Mapped::Nothing;
    struct link_map *library = nullptr;
    const bool found = ::dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library;
    const quintptr at = found ? quintptr(library->l_ld) : 0;
    ::dlclose(handle);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!found || !maps.open(QIODevice::ReadOnly))
        return Mapped::Unknown;
    // "start-end perms offset major:minor inode path", the numbers in hex but
    // the inode.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        const QList<QByteArray> dev = fields.value(3).split(':');
        bool ok[5] = {};
        const quintptr start = range.value(0).toULongLong(&ok[0], 16);
        const quintptr end = range.value(1).toULongLong(&ok[1], 16);
        const uint major = dev.value(0).toUInt(&ok[2], 16);
        const uint minor = dev.value(1).toUInt(&ok[3], 16);
        const qulonglong node = fields.value(4).toULongLong(&ok[4]);
        if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && start <= at &&
            at < end) {
            device = makedev(major, minor);
            inode = ino_t(node);
            return Mapped::File;
        }
    }
    return Mapped::Unknown;
}

} // namespace

QString pluginDirectory() {
    const QString fromEnvironment = qEnvironmentVariable("LUMIVAR_PLUGIN_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return pluginDirectoryBeside(QCoreApplication::applicationDirPath());
}

QString pluginDirectoryBeside(const QString &executableDir) {
    return QDir::cleanPath(executableDir + QLatin1Char('/') +
                           QLatin1String(LUMIVAR_PLUGIN_RELATIVE_DIR));
}

PluginResult PluginResult::loaded(QObject *instance, const QString &path) {
    PluginResult r;
    r.mInstance = instance;
    r.mPath = path;
    return r;
}

PluginResult PluginResult::failed(const QString &reason) {
    PluginResult r;
    r.mReason = reason;
    return r;
}

// What check() found: the resolved file, its loader with the metadata read,
// and the host steps it asks for; or the reason it is refused.
struct PluginLoader::Checked {
    QString path;
    dev_t device = 0; // the file checked
    ino_t inode = 0;
    std::unique_ptr<QPluginLoader> loader;
    QStringList steps;
    QString reason;
};

PluginLoader::PluginLoader(QString fileName, QByteArray iid)
    : mFileName(std::move(fileName))
    , mIid(std::move(iid))
    , mGuiSide(std::make_unique<QObject>()) {}

PluginLoader::~PluginLoader() {
    // QPluginLoader's destructor leaves the library loaded; so does this.
    // The worker ends first (mPreload is the last member); what it handed
    // back and the GUI thread has not run yet goes with mGuiSide.
    mPreload.waitForPreload();
}

void PluginLoader::setHostStep(const QString &name, HostStep run, QStringList libraries,
                               AheadStep ahead) {
    for (Step &known : mHostSteps) {
        if (known.name == name) {
            known.run = std::move(run);
            known.libraries = std::move(libraries);
            known.ahead = std::move(ahead);
            return;
        }
    }
    mHostSteps.push_back(Step{name, std::move(run), std::move(libraries), std::move(ahead)});
}

const PluginLoader::Step *PluginLoader::step(const QString &name) const {
    for (const Step &known : mHostSteps) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

bool PluginLoader::hasHostStep(const QString &name) const {
    return step(name) != nullptr;
}

namespace {

// The file `wanted` names, with every link resolved once, when it is a file
// that only root or the user can change until it is loaded: it, its
// directory and every directory above are trusted, and no variant of it
// that Qt's loader would load in its place exists. Else empty, and why.
QString trustedFile(const QString &wanted, struct stat &st, QString &reason) {
    // From here on only the resolved path is used, so a link that changes
    // after this point changes nothing.
    const QString path = resolve(wanted, &reason);
    if (path.isEmpty())
        return {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        reason = QCoreApplication::translate("PluginLoader", "%1 is not a file").arg(path);
    else
        reason = platform::untrustedFileReason(path);
    if (reason.isEmpty())
        reason = variantReason(path);
    return reason.isEmpty() ? path : QString();
}

} // namespace

// Read from the file before any of the plugin's code runs: a plugin for
// another interface, or one that asks what this program cannot do, is never
// loaded. Returns why it is refused, or empty with the steps it asks for in
// `steps`.
QString PluginLoader::requirements(const QPluginLoader &loader, const QString &path,
                                   QStringList &steps) const {
    const QJsonObject meta = loader.metaData();
    const QString iid = meta.value(QLatin1String("IID")).toString();
    if (iid.isEmpty())
        return QStringLiteral("%1: %2").arg(path, loader.errorString());
    if (iid != QLatin1String(mIid))
        return QCoreApplication::translate("PluginLoader", "%1: the plugin provides %2, not %3")
            .arg(path, iid, QLatin1String(mIid));
    const QJsonObject own = meta.value(QLatin1String("MetaData")).toObject();
    const QJsonArray asked = own.value(QLatin1String("Requires")).toArray();
    qCDebug(lcPlugins).noquote() << path << "is" << own.value(QLatin1String("Name")).toString()
                                 << own.value(QLatin1String("Version")).toString() << "and requires"
                                 << QJsonDocument(asked).toJson(QJsonDocument::Compact);
    for (const QJsonValue &step : asked) {
        if (!step.isString() || !hasHostStep(step.toString()))
            return QCoreApplication::translate("PluginLoader",
                                               "%1: the plugin requires %2, which this program "
                                               "does not provide")
                .arg(path, step.isString() ? step.toString()
                                           : QCoreApplication::translate("PluginLoader",
                                                                         "a step with no name"));
        steps.append(step.toString());
    }
    return {};
}

PluginLoader::Checked PluginLoader::check(const QString &directory) const {
    Checked out;
    const QString wanted = QDir(directory).filePath(mFileName);
    qCDebug(lcPlugins).noquote() << "looking for" << wanted;
    struct stat st;
    out.path = trustedFile(wanted, st, out.reason);
    if (!out.path.isEmpty()) {
        out.loader = std::make_unique<QPluginLoader>(out.path);
        out.reason = requirements(*out.loader, out.path, out.steps);
    }
    if (!out.reason.isEmpty()) {
        qCInfo(lcPlugins).noquote() << "refused:" << out.reason;
        Checked refused;
        refused.reason = out.reason;
        return refused;
    }
    out.device = st.st_dev;
    out.inode = st.st_ino;
    return out;
}

namespace {

// Maps a library on the preload's worker with the flags Qt's loader adds up
// to for a plugin, every symbol bound now, so that a later load of the same
// file maps and binds nothing; the handle is never closed.
void mapOnWorker(const QByteArray &file) {
    if (!::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
        qCInfo(lcPlugins).noquote() << "preloading failed:" << ::dlerror();
}

} // namespace

void PluginLoader::runHostSteps(const QString &path, const QStringList &steps) {
    if (mStepsRun.contains(path))
        return;
    mStepsRun.insert(path);
    for (const QString &name : steps) {
        const Step *known = step(name);
        if (known && known->run) {
            qCDebug(lcPlugins).noquote() << "host step" << name;
            known->run();
        }
    }
}

PluginLoader::DoneAhead PluginLoader::mapStepLibraries(const Checked &checked) {
    if (const auto known = mMappedAhead.constFind(checked.path); known != mMappedAhead.cend())
        return *known;
    QList<QByteArray> files;
    QList<AheadStep> ahead;
    bool allAhead = !checked.steps.isEmpty();
    for (const QString &name : checked.steps) {
        if (const Step *known = step(name)) {
            for (const QString &library : known->libraries)
                files.append(QFile::encodeName(library));
            if (known->ahead)
                ahead.append(known->ahead);
            else
                allAhead = false;
        }
    }
    const DoneAhead done = std::make_shared<bool>(false);
    mMappedAhead.insert(checked.path, done);
    if (files.isEmpty() && ahead.isEmpty())
        return done;
    qCDebug(lcPlugins).noquote() << "mapping ahead what the steps of" << checked.path << "need";
    mPreload.start([files, ahead, allAhead, done] {
        for (const QByteArray &file : files)
            mapOnWorker(file);
        bool all = allAhead;
        for (const AheadStep &run : ahead)
            all = run() && all;
        *done = all;
    });
    return done;
}

bool PluginLoader::preloading() const {
    return mHandedBack > 0 || mPreload.running();
}

void PluginLoader::waitForPreload() {
    mPreload.waitForPreload();
}

void PluginLoader::setPreloadWaitHook(std::function<void()> hook) {
    mPreload.setWaitHook(std::move(hook));
}

void PluginLoader::mapAhead(const QString &directory) {
    if (mLoaded)
        return;
    const Checked checked = check(directory);
    if (!checked.path.isEmpty())
        mapStepLibraries(checked);
}

void PluginLoader::preload(const QString &directory) {
    if (mLoaded)
        return;
    const Checked checked = check(directory);
    if (checked.path.isEmpty() || mPreloaded.contains(checked.path))
        return;
    mPreloaded.insert(checked.path);
    const DoneAhead done = mapStepLibraries(checked);
    // The steps run on the GUI thread once what they need is mapped, and
    // before the library: its start-up code runs with its mapping and may
    // look for what the steps provide (the web engine's looks for the shared
    // OpenGL context, and complains when it is not there yet). The worker
    // hands them back to the event loop, which runs them unless load() has
    // come first; when the steps' parts on the worker provided it all, the
    // worker goes on to the library itself.
    QObject *guiSide = mGuiSide.get();
    ++mHandedBack;
    mPreload.start([this, guiSide, done, path = checked.path, steps = checked.steps] {
        if (*done) {
            qCDebug(lcPlugins).noquote() << "preloading" << path << "on the worker";
            mapOnWorker(QFile::encodeName(path));
            --mHandedBack;
            return;
        }
        QMetaObject::invokeMethod(
            guiSide, [this, path, steps] { preloadChecked(path, steps); }, Qt::QueuedConnection);
    });
}

void PluginLoader::preloadChecked(const QString &path, const QStringList &steps) {
    --mHandedBack;
    if (mLoaded)
        return;
    runHostSteps(path, steps);
    qCDebug(lcPlugins).noquote() << "preloading" << path;
    // Only the file checked is mapped.
    mPreload.start([file = QFile::encodeName(path)] { mapOnWorker(file); });
}

PluginResult PluginLoader::load(const QString &directory) {
    if (mLoaded)
        return PluginResult::loaded(mLoaded->instance(), mLoadedPath);
    // A preload under way finishes first; the file is checked again all the
    // same, and is found mapped when it is the one preloaded. Steps that ran
    // at its preload do not run again.
    waitForPreload();

    Checked checked = check(directory);
    if (checked.path.isEmpty())
        return PluginResult::failed(checked.reason);
    auto fail = [](const QString &reason) {
        qCInfo(lcPlugins).noquote() << "refused:" << reason;
        return PluginResult::failed(reason);
    };
    const QString &path = checked.path;
    // The code that runs is the code checked: a library the process has for
    // this path already (a preload's) must have been mapped from the file
    // checked just now. One mapped from a file replaced since would run in
    // its place, and cannot be unloaded.
    dev_t device = 0;
    ino_t inode = 0;
    const Mapped mapped = fileMappedFor(path, device, inode);
    if (mapped != Mapped::Nothing &&
        (mapped == Mapped::Unknown || device != checked.device || inode != checked.inode))
        return fail(
            QCoreApplication::translate(
                "PluginLoader",
                "%1 was replaced after it was read in; restart the program to use the new one")
                .arg(path));
    runHostSteps(path, checked.steps);

    QPluginLoader *loader = checked.loader.get();
    QObject *instance = loader->instance();
    if (!instance)
        return fail(QStringLiteral("%1: %2").arg(path, loader->errorString()));
    if (!instance->qt_metacast(mIid.constData())) {
        loader->unload();
        return fail(
            QCoreApplication::translate("PluginLoader", "%1: the plugin does not provide %2")
                .arg(path, QLatin1String(mIid)));
    }
    qCDebug(lcPlugins).noquote() << "loaded" << path;
    mLoaded = std::move(checked.loader);
    mLoadedPath = path;
    return PluginResult::loaded(instance, path);
}

} // namespace tk
