// SPDX-License-Identifier: MIT
#include "settings.h"
#include "posixutil.h"
#include "settingslock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString settingsFilePath(const QString &appName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + appName + QLatin1Char('/') + appName + QStringLiteral(".conf");
}

namespace {

// Far beyond any settings file this program writes; a larger file is left
// alone rather than read whole into memory.
constexpr qint64 kLargestSettingsFile = 16 * 1024 * 1024;

// As many symbolic links as the kernel follows in one path (its
// MAXSYMLINKS, which glibc's <sys/param.h> does not give on Linux): a longer
// chain is a loop, or as good as one.
constexpr int kMaxSymlinks = 40;

using posix::errnoText;
using posix::native;

qint64 nanoseconds(const struct timespec &t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// --- where the file is ---------------------------------------------------------

struct Target {
    QString path;   // the file to read and replace
    QString failed; // why there is none, when not empty
    // The owner of the link that leads there, when the path is a link: the
    // file it reaches must be that owner's (see openTarget).
    uid_t linkOwner = uid_t(-1);
};

// The file a settings path names: itself, or what its chain of symbolic
// links ends at. Every link of the chain is the first link's owner's, so
// that a link never leads across to another user's file; a link to nothing
// names a file that may be created only in an existing directory of the
// link's owner's (checked on the opened directory).
Target resolveTarget(const QString &path) {
    QString current = path;
    uid_t owner = uid_t(-1);
    const auto across = [&](const QString &what) {
        return Target{QString(), QStringLiteral("it is a link to %1, %2").arg(current, what),
                      owner};
    };
    for (int hops = 0; hops < kMaxSymlinks; ++hops) {
        struct stat st {};
        if (::lstat(native(current).constData(), &st) != 0) {
            if (errno != ENOENT)
                return {QString(), errnoText(errno)};
            if (current == path)
                return {current, QString()}; // no file yet: created with its directory
            const QString dir = QFileInfo(current).absolutePath();
            const int fd = ::open(native(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            struct stat ds {};
            const bool owned = fd >= 0 && ::fstat(fd, &ds) == 0 && ds.st_uid == owner;
            if (fd >= 0)
                ::close(fd);
            if (!owned)
                return across(QStringLiteral("in no directory of the link's owner"));
            return {current, QString(), owner};
        }
        if (!S_ISLNK(st.st_mode))
            return {current, QString(), owner};
        if (owner == uid_t(-1))
            owner = st.st_uid;
        else if (st.st_uid != owner)
            return across(QStringLiteral("a link of another user's"));
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(native(current).constData(), link.data(), link.size());
        if (n < 0)
            return {QString(), errnoText(errno)};
        link.truncate(n);
        const QString next = QFile::decodeName(link);
        current = QDir::cleanPath(QFileInfo(next).isAbsolute() ? next
                                                               : QFileInfo(current).absolutePath() +
                                                                     QLatin1Char('/') + next);
    }
    return {QString(), errnoText(ELOOP)};
}

// The target opened for reading, without following a link at its place
// (one put there since it was resolved) and without blocking on a pipe; its
// status is that of the opened file. -1 with `why` set when it cannot be
// opened, is no regular file, or (reached through a link) is not the link
// owner's.
int openTarget(const Target &target, struct stat &st, QString &why, bool *missing = nullptr) {
    const int fd = ::open(native(target.path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                              (target.linkOwner == uid_t(-1) ? 0 : O_NOFOLLOW));
    if (missing)
        *missing = fd < 0 && errno == ENOENT;
    if (fd < 0) {
        why = errno == ENOENT ? QStringLiteral("no such file") : errnoText(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        why = errnoText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = QStringLiteral("not a regular file");
    } else if (target.linkOwner != uid_t(-1) && st.st_uid != target.linkOwner) {
        why = QStringLiteral("it is a link to %1, a file of another user's").arg(target.path);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// --- the file ---------------------------------------------------------------------

// Writes the file whole beside it and renames it over the old one, with the
// old file's group (and, for root, its owner): a store by root must not hand
// a user's file to root. The mode is kept by QSaveFile.
bool writeWhole(const QString &path, const QList<QByteArrayView> &parts, const struct stat *old,
                QString &why) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    if (old) {
        // Not being of the group (EPERM) leaves the user's own group.
        const uid_t owner = ::geteuid() == 0 ? old->st_uid : uid_t(-1);
        if (::fchown(file.handle(), owner, old->st_gid) != 0 && owner != uid_t(-1) &&
            ::fchown(file.handle(), uid_t(-1), old->st_gid) != 0) {
            // Neither: the new file keeps the user's own owner and group.
        }
        ::fchmod(file.handle(), old->st_mode & 07777);
    }
    // Written here rather than through QFile, which reports a short write on a
    // full disk as an unknown error; each part straight from where it is.
    for (const QByteArrayView bytes : parts) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n =
                ::write(file.handle(), bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                why = errnoText(n < 0 ? errno : ENOSPC);
                file.cancelWriting();
                return false;
            }
            done += n;
        }
    }
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

// Copies what could not be read beside the settings path: <path>.corrupt,
// or the first free <path>.corrupt.N when an earlier copy holds other bytes.
bool keepAside(const QString &path, const QString &target, const QByteArray &bytes,
               const struct stat &old, const QString &cause, QString &why) {
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 2;; ++n) {
        QFile earlier(aside);
        if (!earlier.exists())
            break;
        if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes)
            break;
        aside = path + QStringLiteral(".corrupt.%1").arg(n);
    }
    // With the file's own mode and group: a private file stays private.
    if (!writeWhole(aside, {QByteArrayView(bytes)}, &old, why)) {
        why = QStringLiteral("it cannot be read and cannot be kept as %1: %2").arg(aside, why);
        return false;
    }
    const QString what =
        target == path ? path : QStringLiteral("%1 (a link to %2)").arg(path, target);
    std::fprintf(stderr, "lumivar: settings file %s could not be read (%s); kept as %s\n",
                 native(what).constData(), cause.toLocal8Bit().constData(),
                 native(aside).constData());
    std::fflush(stderr);
    return true;
}

} // namespace

// --- the store ----------------------------------------------------------------------

SettingsStore::SettingsStore()
    : mLockWaitLeftMs(kLockWaitMs) {}

SettingsStore::~SettingsStore() {
    mPreload.waitForPreload();
}

int SettingsStore::fileReads() const {
    const QMutexLocker locker(&mMutex);
    return mReads;
}

// One line on standard error per settings file and cause in the store's
// life, however often it recurs.
void SettingsStore::reportNotSaved(const QString &path, const QString &why) {
    const QString entry = path + QLatin1Char('\n') + why;
    if (mReported.contains(entry))
        return;
    mReported.insert(entry);
    std::fprintf(stderr, "lumivar: cannot write settings file %s (%s); settings not saved\n",
                 native(path).constData(), why.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The file at `path` as last read, read again only when its device, inode,
// size, modification or change time differ from that; nullptr with `why` set
// when there is no regular file to read (`missing`: none at all) or, reached
// through a link, the file is not the link owner's (see openTarget). Only a
// regular file is read: a pipe or a device at the settings path would block
// the program or never end. `status` is the opened file's.
const SettingsStore::Parsed *SettingsStore::parsed(const QString &path, uid_t linkOwner,
                                                   QString *why, struct stat *status,
                                                   bool *missing) {
    struct stat st {};
    const int fd = openTarget(Target{path, QString(), linkOwner}, st, *why, missing);
    if (fd < 0) {
        mParsed.remove(path);
        return nullptr;
    }
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    if (status)
        *status = st;
    const auto known = mParsed.constFind(path);
    if (known != mParsed.constEnd() && known->identity == identityOf(st)) {
        *why = known->why;
        return &*known;
    }
    mParsed.remove(path);
    std::optional<Parsed> entry = readParsed(fd, st, why);
    if (!entry)
        return nullptr;
    ++mReads;
    return &*mParsed.insert(path, std::move(*entry));
}

SettingsStore::Identity SettingsStore::identityOf(const struct stat &st) {
    return Identity{st.st_dev, st.st_ino, qint64(st.st_size), nanoseconds(st.st_mtim),
                    nanoseconds(st.st_ctim)};
}

// The opened file `fd` (whose status is `st`) read whole and parsed; nullopt
// with `why` set when it cannot be read or is too large. Touches nothing of
// the store's, so that it runs without the store's lock.
std::optional<SettingsStore::Parsed> SettingsStore::readParsed(int fd, const struct stat &st,
                                                               QString *why) {
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(kLargestSettingsFile);
    if (st.st_size > kLargestSettingsFile) {
        *why = tooLarge;
        return std::nullopt;
    }
    // Read whole, to its end wherever that is now (one byte more than the
    // size shows whether it has grown).
    QByteArray bytes(qMin<qint64>(st.st_size, kLargestSettingsFile) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > kLargestSettingsFile)
                break;
            bytes.resize(qMin<qint64>(bytes.size() * 2, kLargestSettingsFile + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = errnoText(errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        done += n;
    }
    if (done > kLargestSettingsFile) {
        *why = tooLarge;
        return std::nullopt;
    }
    bytes.truncate(done);
    Parsed entry;
    entry.identity = identityOf(st);
    entry.text = IniText::parse(bytes, &entry.why);
    if (!entry.text)
        entry.unreadable = bytes;
    *why = entry.why;
    return entry;
}

void SettingsStore::preload(const QString &appName) {
    const QString path = settingsFilePath(appName);
    {
        const QMutexLocker locker(&mMutex);
        if (mPreloaded.contains(path))
            return;
        mPreloaded.insert(path);
    }
    // Read and parsed without the store's lock, then published under it; a
    // look-up or store first waits for the preload (waitForPreload()).
    mPreload.start([this, path] {
        const Target target = resolveTarget(path);
        if (!target.failed.isEmpty())
            return;
        struct stat st {};
        QString why;
        const int fd = openTarget(target, st, why);
        if (fd < 0)
            return;
        std::optional<Parsed> entry = readParsed(fd, st, &why);
        ::close(fd);
        if (!entry)
            return;
        const QMutexLocker locker(&mMutex);
        ++mReads;
        mParsed.insert(target.path, std::move(*entry));
    });
}

void SettingsStore::waitForPreload() {
    mPreload.waitForPreload();
}

QString SettingsStore::value(const QString &appName, const QString &section, const QString &key,
                             const QString &defaultValue) {
    waitForPreload();
    const QMutexLocker locker(&mMutex);
    const Target target = resolveTarget(settingsFilePath(appName));
    if (!target.failed.isEmpty())
        return defaultValue;
    QString why;
    const Parsed *file = parsed(target.path, target.linkOwner, &why);
    if (!file || !file->text)
        return defaultValue;
    return file->text->value(section, key).value_or(defaultValue);
}

bool SettingsStore::setValues(const QString &appName, const QString &section,
                              const QList<std::pair<QString, QString>> &values) {
    waitForPreload();
    const QMutexLocker locker(&mMutex);
    const QString path = settingsFilePath(appName);
    const Target target = resolveTarget(path);
    if (!target.failed.isEmpty()) {
        reportNotSaved(path, target.failed);
        return false;
    }
    if (target.linkOwner != uid_t(-1)) {
        // Not even a lock beside another user's file; checked again on the
        // file read under the lock.
        struct stat st {};
        QString why;
        bool missing = false;
        const int fd = openTarget(target, st, why, &missing);
        if (fd >= 0)
            ::close(fd);
        else if (!missing) {
            reportNotSaved(path, why);
            return false;
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Beside the file that is written, wherever a link leads: everyone who
    // writes that file takes the same lock.
    SettingsLock lock(target.path);
    QString why;
    QElapsedTimer waited; // monotonic: a clock set meanwhile changes nothing
    waited.start();
    const SettingsLock::Result locked = lock.lock(std::max(mLockWaitLeftMs, kLockTurnMs), why);
    mLockWaitLeftMs = qMax(0, mLockWaitLeftMs - int(waited.elapsed()));
    if (locked != SettingsLock::Result::Locked) {
        reportNotSaved(path, why);
        return false;
    }

    struct stat old {};
    bool missing = false;
    const Parsed *file = parsed(target.path, target.linkOwner, &why, &old, &missing);
    const bool exists = !missing;
    if (!file && exists) {
        reportNotSaved(path, why);
        return false;
    }
    IniText text = *IniText::parse(QByteArray());
    if (exists) {
        if (file->text) {
            text = *file->text;
        } else {
            const QString cause = why;
            if (!keepAside(path, target.path, file->unreadable, old, cause, why)) {
                reportNotSaved(path, why);
                return false;
            }
        }
    }
    // A file that reads as stored already is left as it stands.
    bool changed = false;
    for (const auto &[key, value] : values)
        changed = text.setValue(section, key, value) || changed;
    if (!changed)
        return true;
    if (!writeWhole(target.path, text.segments(), exists ? &old : nullptr, why)) {
        reportNotSaved(path, why);
        return false;
    }
    return true;
}

} // namespace platform
