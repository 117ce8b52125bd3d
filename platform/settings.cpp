// SPDX-License-Identifier: MIT
#include "settings.h"
#include "settingslock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The file's bytes, or nullopt with `why` set. Only a regular file is read:
// a pipe or a device at the settings path would block the program or never
// end, so it is refused without being opened for reading.
std::optional<QByteArray> readSettingsFile(const QString &path, QString *why) {
    const QFileInfo info(path);
    if (!info.exists()) {
        *why = QStringLiteral("no such file");
        return std::nullopt;
    }
    if (!info.isFile()) {
        *why = QStringLiteral("not a regular file");
        return std::nullopt;
    }
    if (info.size() > kLargestSettingsFile) {
        *why = QStringLiteral("larger than %1 bytes").arg(kLargestSettingsFile);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.read(kLargestSettingsFile + 1);
    if (file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > kLargestSettingsFile) {
        *why = QStringLiteral("larger than %1 bytes").arg(kLargestSettingsFile);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue) {
    QString why;
    const std::optional<QByteArray> bytes = readSettingsFile(settingsFilePath(appName), &why);
    if (!bytes)
        return defaultValue;
    const std::optional<SettingsText> text = SettingsText::parse(*bytes);
    if (!text)
        return defaultValue;
    return text->value(section, key).value_or(defaultValue);
}

namespace {

// --- reporting ------------------------------------------------------------------

QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

// One line on standard error per settings file, cause and run, however often
// it recurs: the store is written once per value at each close.
void reportNotSaved(const QString &path, const QString &why) {
    static QSet<QString> reported;
    const QString entry = path + QLatin1Char('\n') + why;
    if (reported.contains(entry))
        return;
    reported.insert(entry);
    std::fprintf(stderr, "lumivar: cannot write settings file %s (%s); settings not saved\n",
                 native(path).constData(), why.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error)).toLower();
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

bool writeWhole(const QString &path, const QByteArray &bytes, QString &why) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

// Copies what could not be parsed beside the settings path: <path>.corrupt,
// or the first free <path>.corrupt.N when an earlier copy holds other bytes.
bool keepAside(const QString &path, const QString &target, const QByteArray &bytes, QString &why) {
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 2;; ++n) {
        QFile earlier(aside);
        if (!earlier.exists())
            break;
        if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes)
            break;
        aside = path + QStringLiteral(".corrupt.%1").arg(n);
    }
    if (!writeWhole(aside, bytes, why)) {
        why = QStringLiteral("it cannot be parsed and cannot be kept as %1: %2").arg(aside, why);
        return false;
    }
    const QString what =
        target == path ? path : QStringLiteral("%1 (a link to %2)").arg(path, target);
    std::fprintf(stderr, "lumivar: settings file %s could not be read; kept as %s\n",
                 native(what).constData(), native(aside).constData());
    std::fflush(stderr);
    return true;
}

int &lockWaitLeftMs() {
    static int left = kLockWaitMs;
    return left;
}

} // namespace

bool SaveSettings(const QString &appName, const QString &section,
                  const QList<std::pair<QString, QString>> &values) {
    static QMutex serial;
    const QMutexLocker serialLock(&serial);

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
    const SettingsLock::Result locked = lock.lock(std::max(lockWaitLeftMs(), kLockTurnMs), why);
    lockWaitLeftMs() =
        qMax(0, lockWaitLeftMs() - int(QDateTime::currentMSecsSinceEpoch() - started));
    if (locked != SettingsLock::Result::Locked) {
        reportNotSaved(path, why);
        return false;
    }

    std::optional<SettingsText> text = SettingsText();
    if (QFileInfo::exists(target.path)) {
        const std::optional<QByteArray> bytes = readSettingsFile(target.path, &why);
        if (!bytes) {
            reportNotSaved(path, why);
            return false;
        }
        text = SettingsText::parse(*bytes);
        if (!text) {
            if (!keepAside(path, target.path, *bytes, why)) {
                reportNotSaved(path, why);
                return false;
            }
            text = SettingsText();
        }
    }
    for (const auto &[key, value] : values)
        text->setValue(section, key, value);
    if (!writeWhole(target.path, text->toBytes(), why)) {
        reportNotSaved(path, why);
        return false;
    }
    return true;
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value) {
    SaveSettings(appName, section, {{key, value}});
}

} // namespace platform
