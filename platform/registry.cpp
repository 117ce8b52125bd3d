// SPDX-License-Identifier: MIT
#include "registry.h"

#include "hiveparser.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifndef LUMIVAR_SYSCONFDIR
#error "LUMIVAR_SYSCONFDIR must name the system configuration directory"
#endif

namespace platform {

namespace {

// Serves registry opens and queries out of a hive file. Opening a key reads and parses the whole
// file, checks the wanted rights against its mode bits and puts that key's values into a table
// under a fresh handle. Queries then read only the table, so a handle keeps the values of the
// moment it was opened, whatever happens to the file later. One mutex guards the table and the
// handle counter; the internal helpers that touch them rely on the caller holding it.
struct OpenKey {
    QString path;
    quint32 access = 0;
    HiveValues values;
};

QMutex &tableLock() {
    static QMutex lock;
    return lock;
}

QHash<HKEY, OpenKey> &openKeys() {
    static QHash<HKEY, OpenKey> keys;
    return keys;
}

HKEY newHandle() {
    // Handles stay far below the predefined roots and are never reused.
    static HKEY next = 0x100;
    // The first handle given out is 0x104, the next 0x108. The counter has no guard of its own and
    // needs tableLock() held.
    next += 4;
    return next;
}

bool isPredefined(HKEY key) {
    return key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS;
}

bool inCallersGroups(gid_t gid) {
    if (gid == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    // If this second call fails, got is -1, the loop does not run and the group counts as not the
    // caller's.
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<size_t>(i)] == gid)
            return true;
    }
    return false;
}

// Judged from the mode bits alone, so that root is refused like anyone else.
bool rightsGranted(const struct stat &st, quint32 samDesired) {
    // Only one class of bits counts: an owner whose own bits are 0 is refused even where the
    // group's bits would allow the access.
    unsigned bits = 0;
    if (st.st_uid == geteuid())
        bits = (st.st_mode >> 6) & 7u;
    else if (inCallersGroups(st.st_gid))
        bits = (st.st_mode >> 3) & 7u;
    else
        bits = st.st_mode & 7u;
    constexpr quint32 kWow64View = 0x0100 | 0x0200; // selects a view; grants nothing
    // KEY_WRITE includes READ_CONTROL, which is part of KEY_READ, so asking for KEY_WRITE needs
    // both the read and the write bit.
    const bool wantsRead = (samDesired & KEY_READ) != 0;
    const bool wantsWrite = (samDesired & ~(KEY_READ | kWow64View)) != 0;
    return (!wantsRead || (bits & 4u)) && (!wantsWrite || (bits & 2u));
}

long openKey(const QString &path, quint32 samDesired, HKEY *result) {
    const QString hivePath = MachineHivePath();
    const QByteArray nativePath = QFile::encodeName(hivePath);
    struct stat st {};
    if (hivePath.isEmpty() || ::stat(nativePath.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || hivePath.isEmpty() ? ERROR_FILE_NOT_FOUND
                                                                         : ERROR_ACCESS_DENIED;
    // Tested before the open as well, because opening a named pipe for reading would block until a
    // writer appears.
    if (!S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    QFile file(hivePath);
    if (!file.open(QIODevice::ReadOnly))
        return ERROR_ACCESS_DENIED;
    // The bits of the file actually read, not of whatever the path names now.
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    // A file larger than any export is not read at all; one that grows past
    // the limit while it is read is not read on.
    if (st.st_size > kLargestHive)
        return ERROR_BADDB;
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    for (;;) {
        const QByteArray chunk = file.read(64 * 1024);
        // A failed read also returns an empty chunk, so the error is tested first; otherwise a
        // file cut short would be parsed as if whole.
        if (file.error() != QFileDevice::NoError)
            return ERROR_ACCESS_DENIED;
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > kLargestHive)
            return ERROR_BADDB;
    }
    const std::optional<Hive> hive = parseHive(bytes);
    if (!hive)
        return ERROR_BADDB;
    // A missing key is reported before the rights are judged, so it gives ERROR_FILE_NOT_FOUND
    // even to a caller who would be refused.
    if (!hive->hasKey(path))
        return ERROR_FILE_NOT_FOUND;
    if (!rightsGranted(st, samDesired))
        return ERROR_ACCESS_DENIED;
    const HKEY handle = newHandle();
    openKeys().insert(handle, OpenKey{path, samDesired, hive->values(path)});
    *result = handle;
    return ERROR_SUCCESS;
}

} // namespace

QString MachineHivePath() {
    const QString chosen = qEnvironmentVariable("LUMIVAR_MACHINE_HIVE");
    if (!chosen.isEmpty())
        return chosen;
    return QFile::decodeName(LUMIVAR_SYSCONFDIR "/lumivar/machine.reg");
}

long RegOpenKeyExA(HKEY root, const char *subKey, quint32 options, quint32 samDesired,
                   HKEY *result) {
    Q_UNUSED(options);
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    const QMutexLocker lock(&tableLock());
    QString path;
    // The path stays empty here, which stands for the root itself.
    if (root == HKEY_LOCAL_MACHINE) {
    } else if (const auto it = openKeys().constFind(root); it != openKeys().cend()) {
        path = it->path;
    } else if (isPredefined(root)) {
        return ERROR_FILE_NOT_FOUND; // no hive for the other roots
    } else {
        return ERROR_INVALID_HANDLE;
    }
    const QString sub = subKey ? QString::fromLocal8Bit(subKey) : QString();
    if (!sub.isEmpty()) {
        // A leading, trailing or doubled backslash leaves an empty level in the split, and such a
        // path names no key.
        if (sub.split(QLatin1Char('\\')).contains(QString()))
            return ERROR_FILE_NOT_FOUND;
        path = path.isEmpty() ? sub.toCaseFolded() : path + QLatin1Char('\\') + sub.toCaseFolded();
    }
    return openKey(path, samDesired, result);
}

long RegQueryValueExA(HKEY key, const char *valueName, quint32 *reserved, quint32 *type,
                      unsigned char *data, quint32 *cbData) {
    if (reserved || (data && !cbData))
        return ERROR_INVALID_PARAMETER;
    HKEY opened = 0;
    if (key == HKEY_LOCAL_MACHINE) {
        // Opened before the lock below is taken: RegOpenKeyExA locks the same mutex, which is not
        // recursive, and would deadlock.
        if (const long status = RegOpenKeyExA(key, nullptr, 0, KEY_QUERY_VALUE, &opened);
            status != ERROR_SUCCESS)
            return status;
        key = opened;
    }
    struct CloseOnExit {
        HKEY key;
        ~CloseOnExit() {
            if (key)
                RegCloseKey(key);
        }
    } closeOnExit{opened};

    // Declared after closeOnExit, so it is destroyed first and the mutex is free again when
    // RegCloseKey takes it.
    const QMutexLocker lock(&tableLock());
    const auto it = openKeys().constFind(key);
    if (it == openKeys().cend())
        return isPredefined(key) ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_HANDLE;
    if (!(it->access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    const QString name = valueName ? QString::fromLocal8Bit(valueName).toCaseFolded() : QString();
    const auto value = it->values.constFind(name);
    if (value == it->values.cend())
        return ERROR_FILE_NOT_FOUND;
    // Set before the size is checked, so the caller learns the type even when the answer is
    // ERROR_MORE_DATA.
    if (type)
        *type = value->type;
    const auto size = static_cast<quint32>(value->data.size());
    if (!data) {
        if (cbData)
            *cbData = size;
        return ERROR_SUCCESS;
    }
    // With 10 bytes stored and room for 4, *cbData becomes 10 and nothing is copied; the caller
    // can retry with a larger buffer.
    if (*cbData < size) {
        *cbData = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, value->data.constData(), size);
    *cbData = size;
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
    if (isPredefined(key))
        return ERROR_SUCCESS;
    const QMutexLocker lock(&tableLock());
    // Handles are not reused, so closing one twice gives ERROR_INVALID_HANDLE and cannot close
    // another caller's key.
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace platform
