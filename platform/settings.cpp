// SPDX-License-Identifier: MIT
#include "settings.h"
#include "posixutil.h"
#include "settingslock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

using posix::errnoText;
using posix::native;

qint64 nanoseconds(const struct timespec &t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// --- where the file is ---------------------------------------------------------

struct Target {
    QString path;   // the file to read and replace
    QString failed; // why there is none, when not empty
};

// The file a settings path names: itself, or what its chain of symbolic
// links ends at. A link to nothing names a file that may be created only in
// an existing directory of the user's.
Target resolveTarget(const QString &path) {
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(native(current).constData(), &st) != 0) {
            if (errno != ENOENT)
                return {QString(), errnoText(errno)};
            if (current == path)
                return {current, QString()}; // no file yet: created with its directory
            const QString dir = QFileInfo(current).absolutePath();
            struct stat ds {};
            if (::stat(native(dir).constData(), &ds) != 0 || !S_ISDIR(ds.st_mode) ||
                ds.st_uid != geteuid())
                return {QString(),
                        QStringLiteral("it is a link to %1, in no directory of the user's")
                            .arg(current)};
            return {current, QString()};
        }
        if (!S_ISLNK(st.st_mode))
            return {current, QString()};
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

// --- the file ---------------------------------------------------------------------

// Writes the file whole beside it and renames it over the old one, with the
// old file's group (and, for root, its owner): a store by root must not hand
// a user's file to root. The mode is kept by QSaveFile.
bool writeWhole(const QString &path, const QByteArray &bytes, const struct stat *old,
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
    // full disk as an unknown error.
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
    if (!writeWhole(aside, bytes, &old, why)) {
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

SettingsStore::~SettingsStore() = default;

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

// The file at `path` (through links) as last read, read again only when its
// device, inode, size, modification or change time differ from that; nullptr
// with `why` set when there is no regular file to read. Only a regular file is
// read: a pipe or a device at the settings path would block the program or
// never end, so it is refused without being opened.
const SettingsStore::Parsed *SettingsStore::parsed(const QString &path, QString *why) {
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0) {
        *why = errno == ENOENT ? QStringLiteral("no such file") : errnoText(errno);
        mParsed.remove(path);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("not a regular file");
        mParsed.remove(path);
        return nullptr;
    }
    const auto identityOf = [](const struct stat &s) {
        return Identity{s.st_dev, s.st_ino, qint64(s.st_size), nanoseconds(s.st_mtim),
                        nanoseconds(s.st_ctim)};
    };
    const auto known = mParsed.constFind(path);
    if (known != mParsed.constEnd() && known->identity == identityOf(st)) {
        *why = known->why;
        return &*known;
    }
    mParsed.remove(path);
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(kLargestSettingsFile);
    if (st.st_size > kLargestSettingsFile) {
        *why = tooLarge;
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return nullptr;
    }
    const QByteArray bytes = file.read(kLargestSettingsFile + 1);
    if (file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        return nullptr;
    }
    if (bytes.size() > kLargestSettingsFile) {
        *why = tooLarge;
        return nullptr;
    }
    ++mReads;
    // What was read is the open file, whatever has been renamed over it since.
    struct stat read {};
    if (::fstat(file.handle(), &read) != 0)
        read = st;
    Parsed entry;
    entry.identity = identityOf(read);
    entry.text = IniText::parse(bytes, &entry.why);
    if (!entry.text)
        entry.unreadable = bytes;
    *why = entry.why;
    return &*mParsed.insert(path, std::move(entry));
}

QString SettingsStore::value(const QString &appName, const QString &section, const QString &key,
                             const QString &defaultValue) {
    const QMutexLocker locker(&mMutex);
    QString why;
    const Parsed *file = parsed(settingsFilePath(appName), &why);
    if (!file || !file->text)
        return defaultValue;
    return file->text->value(section, key).value_or(defaultValue);
}

bool SettingsStore::setValues(const QString &appName, const QString &section,
                              const QList<std::pair<QString, QString>> &values) {
    const QMutexLocker locker(&mMutex);
    const QString path = settingsFilePath(appName);
    const Target target = resolveTarget(path);
    if (!target.failed.isEmpty()) {
        reportNotSaved(path, target.failed);
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());

    // Beside the file that is written, wherever a link leads: everyone who
    // writes that file takes the same lock.
    SettingsLock lock(target.path);
    QString why;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    const SettingsLock::Result locked = lock.lock(std::max(mLockWaitLeftMs, kLockTurnMs), why);
    mLockWaitLeftMs = qMax(0, mLockWaitLeftMs - int(QDateTime::currentMSecsSinceEpoch() - started));
    if (locked != SettingsLock::Result::Locked) {
        reportNotSaved(path, why);
        return false;
    }

    struct stat old {};
    const bool exists = ::stat(native(target.path).constData(), &old) == 0;
    IniText text = *IniText::parse(QByteArray());
    if (exists) {
        const Parsed *file = parsed(target.path, &why);
        if (!file) {
            reportNotSaved(path, why);
            return false;
        }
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
    for (const auto &[key, value] : values)
        text.setValue(section, key, value);
    if (!writeWhole(target.path, text.toBytes(), exists ? &old : nullptr, why)) {
        reportNotSaved(path, why);
        return false;
    }
    return true;
}

} // namespace platform
