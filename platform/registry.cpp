// SPDX-License-Identifier: MIT
#include "registry.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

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

struct Value {
    quint32 type = REG_NONE;
    QByteArray data;
};

// Keyed by the case-folded value name ("" is the default value).
using Values = QHash<QString, Value>;

// Key paths are case-folded and relative to HKEY_LOCAL_MACHINE, levels joined
// by "\"; the root itself is the empty path.
struct Hive {
    QSet<QString> keys;
    QHash<QString, Values> values;

    void addKey(const QString &path) {
        keys.insert(QString());
        for (qsizetype i = path.indexOf(QLatin1Char('\\')); i >= 0;
             i = path.indexOf(QLatin1Char('\\'), i + 1))
            keys.insert(path.left(i));
        keys.insert(path);
    }
};

struct OpenKey {
    QString path;
    quint32 access = 0;
    Values values;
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
    next += 4;
    return next;
}

bool isPredefined(HKEY key) {
    return key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS;
}

bool allHex(QStringView digits, qsizetype maxDigits) {
    if (digits.isEmpty() || digits.size() > maxDigits)
        return false;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

// A quoted text starting at `pos` (on the opening quote), with \\ and \" as its
// only escapes. Leaves `pos` after the closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype &pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            pos = i + 1;
            return text;
        }
        if (c == u'\\') {
            if (++i >= line.size() || (line[i] != u'\\' && line[i] != u'"'))
                return std::nullopt;
            text += line[i];
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> readBytes(QStringView list) {
    QByteArray bytes;
    if (list.trimmed().isEmpty())
        return bytes;
    for (QStringView item : list.split(u',')) {
        item = item.trimmed();
        if (!allHex(item, 2))
            return std::nullopt;
        bytes.append(static_cast<char>(item.toUInt(nullptr, 16)));
    }
    return bytes;
}

// The data part of a value line; nullopt when it cannot be read.
std::optional<Value> readData(QStringView data) {
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        const std::optional<QString> text = readQuoted(data, pos);
        if (!text || pos != data.size())
            return std::nullopt;
        QByteArray bytes = text->toLocal8Bit();
        bytes.append('\0');
        return Value{REG_SZ, bytes};
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView digits = data.mid(6);
        if (!allHex(digits, 8))
            return std::nullopt;
        const quint32 n = digits.toUInt(nullptr, 16);
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((n >> (8 * i)) & 0xff);
        return Value{REG_DWORD, bytes};
    }
    if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        const std::optional<QByteArray> bytes = readBytes(data.mid(4));
        if (!bytes)
            return std::nullopt;
        return Value{REG_BINARY, *bytes};
    }
    if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(u')');
        if (close < 0 || close + 1 >= data.size() || data[close + 1] != u':')
            return std::nullopt;
        const QStringView type = data.mid(4, close - 4);
        if (!allHex(type, 8))
            return std::nullopt;
        const std::optional<QByteArray> bytes = readBytes(data.mid(close + 2));
        if (!bytes)
            return std::nullopt;
        return Value{type.toUInt(nullptr, 16), *bytes};
    }
    return std::nullopt;
}

struct ValueLine {
    QString name;
    QString data;
};

std::optional<ValueLine> splitValueLine(QStringView line) {
    ValueLine out;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        std::optional<QString> name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        out.name = *name;
    }
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    out.data = line.mid(pos + 1).trimmed().toString();
    return out;
}

// The case-folded path below HKEY_LOCAL_MACHINE of a section header, or
// nullopt for a header that is malformed, deletes a key or names another root.
std::optional<QString> readSection(QStringView line) {
    if (!line.endsWith(u']') || line.size() < 2)
        return std::nullopt;
    const QStringView inner = line.mid(1, line.size() - 2);
    const QList<QStringView> levels = inner.split(u'\\');
    if (levels.first().compare(u"HKEY_LOCAL_MACHINE", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringList below;
    for (qsizetype i = 1; i < levels.size(); ++i) {
        if (levels[i].isEmpty())
            return std::nullopt;
        below.append(levels[i].toString());
    }
    return below.join(QLatin1Char('\\')).toCaseFolded();
}

// The file's lines; an entry is nullopt where the bytes are not valid text.
std::optional<std::vector<std::optional<QString>>> decodeLines(const QByteArray &bytes) {
    std::vector<std::optional<QString>> lines;
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8) {
        // An export written by the registry editor itself is UTF-16 with a BOM.
        QStringDecoder decode(*bom);
        const QString text = decode(bytes);
        if (decode.hasError())
            return std::nullopt;
        for (QStringView line : QStringView(text).split(u'\n'))
            lines.emplace_back(line.toString());
        return lines;
    }
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    for (;;) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView raw = end < 0 ? rest : rest.first(end);
        QStringDecoder decode(QStringConverter::Utf8);
        const QString line = decode(raw);
        if (decode.hasError())
            lines.emplace_back(std::nullopt);
        else
            lines.emplace_back(line);
        if (end < 0)
            break;
        rest = rest.sliced(end + 1);
    }
    return lines;
}

bool readHive(const QByteArray &bytes, Hive &hive) {
    const auto decoded = decodeLines(bytes);
    if (!decoded || decoded->empty() || !decoded->front())
        return false;
    const std::vector<std::optional<QString>> &lines = *decoded;
    const QString header = lines.front()->trimmed();
    if (header != QLatin1String("Windows Registry Editor Version 5.00") &&
        header != QLatin1String("REGEDIT4"))
        return false;

    hive.addKey(QString());
    std::optional<QString> section;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i])
            continue;
        const QString line = lines[i]->trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            section = readSection(line);
            if (section)
                hive.addKey(*section);
            continue;
        }
        std::optional<ValueLine> value = splitValueLine(line);
        if (!value)
            continue;
        // Only byte lists continue on the next line, as the registry editor writes them.
        bool broken = false;
        if (value->data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
            while (value->data.endsWith(QLatin1Char('\\'))) {
                value->data.chop(1);
                if (++i >= lines.size() || !lines[i]) {
                    broken = true;
                    break;
                }
                value->data += lines[i]->trimmed();
            }
        }
        if (broken || !section)
            continue;
        Values &values = hive.values[*section];
        const QString name = value->name.toCaseFolded();
        if (value->data == QLatin1String("-")) {
            values.remove(name);
            continue;
        }
        if (std::optional<Value> data = readData(value->data))
            values.insert(name, *data);
    }
    return true;
}

bool inCallersGroups(gid_t gid) {
    if (gid == getegid())
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<size_t>(i)] == gid)
            return true;
    }
    return false;
}

// Judged from the mode bits alone, so that root is refused like anyone else.
bool rightsGranted(const struct stat &st, quint32 samDesired) {
    unsigned bits = 0;
    if (st.st_uid == geteuid())
        bits = (st.st_mode >> 6) & 7u;
    else if (inCallersGroups(st.st_gid))
        bits = (st.st_mode >> 3) & 7u;
    else
        bits = st.st_mode & 7u;
    constexpr quint32 kWow64View = 0x0100 | 0x0200; // selects a view; grants nothing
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
    if (!S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    QFile file(hivePath);
    if (!file.open(QIODevice::ReadOnly))
        return ERROR_ACCESS_DENIED;
    // The bits of the file actually read, not of whatever the path names now.
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ERROR_ACCESS_DENIED;
    Hive hive;
    if (!readHive(bytes, hive))
        return ERROR_BADDB;
    if (!hive.keys.contains(path))
        return ERROR_FILE_NOT_FOUND;
    if (!rightsGranted(st, samDesired))
        return ERROR_ACCESS_DENIED;
    const HKEY handle = newHandle();
    openKeys().insert(handle, OpenKey{path, samDesired, hive.values.value(path)});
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
    if (type)
        *type = value->type;
    const auto size = static_cast<quint32>(value->data.size());
    if (!data) {
        if (cbData)
            *cbData = size;
        return ERROR_SUCCESS;
    }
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
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace platform
