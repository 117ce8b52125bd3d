// SPDX-License-Identifier: MIT
#include "settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// --- the INI text ------------------------------------------------------------

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool keyCharIsPlain(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'-' || u == u'_' || u == u'.';
}

// Keys and section names as QSettings writes them: other characters as %XX,
// or %UXXXX above U+00FF.
QString escapeKey(const QString &key) {
    QString out;
    for (QChar c : key) {
        if (keyCharIsPlain(c))
            out += c;
        else if (c.unicode() < 0x100)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%U%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString unescapeKey(QStringView key) {
    QString out;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c == u'%' && i + 2 < key.size() && isHexDigit(key[i + 1]) && isHexDigit(key[i + 2])) {
            out += QChar(key.sliced(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else if (c == u'%' && i + 5 < key.size() && key[i + 1] == u'U' &&
                   isHexDigit(key[i + 2]) && isHexDigit(key[i + 3]) && isHexDigit(key[i + 4]) &&
                   isHexDigit(key[i + 5])) {
            out += QChar(key.sliced(i + 2, 4).toUShort(nullptr, 16));
            i += 5;
        } else if (c == u'\\') {
            out += u'/';
        } else {
            out += c;
        }
    }
    return out;
}

// A value as QSettings writes a text: a leading "@" doubled, backslash
// escapes, and quotes around it when blanks at either end or a comma or
// semicolon would otherwise change what it reads as.
QString escapeValue(const QString &text) {
    const QString s = text.startsWith(u'@') ? QLatin1Char('@') + text : text;
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    const bool quote = !s.isEmpty() && (s.front().isSpace() || s.back().isSpace() ||
                                        s.contains(u',') || s.contains(u';'));
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// The text a stored value reads as; nullopt for a list (an unquoted comma) or
// a typed value (a single leading "@").
std::optional<QString> unescapeValue(QStringView raw) {
    QString out;
    qsizetype keep = 0; // blanks outside quotes at the end are dropped
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"') {
            quoted = !quoted;
            keep = out.size();
            continue;
        }
        if (!quoted && c == u',')
            return std::nullopt;
        if (!quoted && c == u';')
            break;
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar e = raw[++i];
            switch (e.unicode()) {
            case u'n':
                out += u'\n';
                break;
            case u'r':
                out += u'\r';
                break;
            case u't':
                out += u'\t';
                break;
            case u'a':
                out += u'\a';
                break;
            case u'b':
                out += u'\b';
                break;
            case u'f':
                out += u'\f';
                break;
            case u'v':
                out += u'\v';
                break;
            case u'x': {
                qsizetype n = 0;
                while (n < 4 && i + 1 + n < raw.size() && isHexDigit(raw[i + 1 + n]))
                    ++n;
                out += QChar(n ? raw.sliced(i + 1, n).toUShort(nullptr, 16) : 0);
                i += n;
                break;
            }
            default:
                out += e;
                break;
            }
            keep = out.size();
            continue;
        }
        out += c;
        if (quoted || !c.isSpace())
            keep = out.size();
    }
    out.truncate(keep);
    if (out.startsWith(QLatin1String("@@")))
        return out.sliced(1);
    if (out.startsWith(u'@'))
        return std::nullopt;
    return out;
}

} // namespace

std::optional<SettingsText> SettingsText::parse(const QByteArray &bytes) {
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decode(QStringConverter::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    SettingsText out;
    QString section = QStringLiteral("General");
    QList<QStringView> lines = QStringView(text).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QStringView raw : lines) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QStringView t = raw.trimmed();
        Line line;
        line.text = raw.toString();
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) {
            line.kind = Kind::Other;
        } else if (t.startsWith(u'[')) {
            if (!t.endsWith(u']'))
                return std::nullopt;
            line.kind = Kind::Section;
            line.name = unescapeKey(t.sliced(1, t.size() - 2));
            section = line.name;
        } else {
            const qsizetype eq = t.indexOf(u'=');
            if (eq < 0 || t.first(eq).trimmed().isEmpty())
                return std::nullopt;
            line.kind = Kind::Entry;
            line.name = unescapeKey(t.first(eq).trimmed());
        }
        line.section = section;
        out.mLines.append(line);
    }
    return out;
}

std::optional<QString> SettingsText::value(const QString &section, const QString &key) const {
    for (qsizetype i = mLines.size() - 1; i >= 0; --i) {
        const Line &line = mLines[i];
        if (line.kind == Kind::Entry && line.section == section && line.name == key) {
            const QStringView t = QStringView(line.text).trimmed();
            return unescapeValue(t.sliced(t.indexOf(u'=') + 1).trimmed());
        }
    }
    return std::nullopt;
}

void SettingsText::setValue(const QString &section, const QString &key, const QString &text) {
    Line entry;
    entry.kind = Kind::Entry;
    entry.text = escapeKey(key) + QLatin1Char('=') + escapeValue(text);
    entry.name = key;
    entry.section = section;
    bool found = false;
    qsizetype last = -1; // the section's last header or entry
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        Line &line = mLines[i];
        if (line.kind == Kind::Entry && line.section == section && line.name == key) {
            line = entry;
            found = true;
        }
        if ((line.kind == Kind::Entry && line.section == section) ||
            (line.kind == Kind::Section && line.name == section))
            last = i;
    }
    if (found)
        return;
    if (last >= 0) {
        mLines.insert(last + 1, entry);
        return;
    }
    if (!mLines.isEmpty() && !mLines.back().text.trimmed().isEmpty())
        mLines.append(Line{Kind::Other, QString(), QString(), mLines.back().section});
    mLines.append(Line{Kind::Section, QLatin1Char('[') + escapeKey(section) + QLatin1Char(']'),
                       section, section});
    mLines.append(entry);
}

QByteArray SettingsText::toBytes() const {
    QByteArray out;
    for (const Line &line : mLines) {
        out += line.text.toUtf8();
        out += '\n';
    }
    return out;
}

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

// --- the lock ---------------------------------------------------------------------

// How long a save waits in all, over a run, for a lock held by a running
// program, and how old a lock file must be before one that names no holder
// is taken over (a holder writes its name right after creating the file).
constexpr int kLockWaitMs = 1000;
// What each save still waits once that is spent: a lock is held for the
// moment a save takes, so programs saving together still take turns.
constexpr int kLockTurnMs = 50;
constexpr qint64 kNamelessLockGraceMs = 200;

class SettingsLock {
public:
    enum class Result { Locked, Busy, Failed };

    explicit SettingsLock(const QString &path)
        : mPath(path + QStringLiteral(".lock")) {}
    ~SettingsLock() { unlock(); }

    // Waits at most `waitMs` for a running holder; a lock without a holder's
    // name is taken over once older than the grace.
    Result lock(int waitMs, QString &why);
    void unlock();

private:
    enum class Holder { Running, Gone, Nameless };
    Holder holder(const struct stat &st) const;

    QString mPath;
    bool mLocked = false;
    ino_t mInode = 0;
};

// When the process started, in seconds since the epoch; -1 when it cannot be
// told (no such process, or no /proc).
qint64 processStartTime(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile system(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which is in parentheses and may
    // itself hold blanks and parentheses; the start time is the 20th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.value(19).toLongLong(&ok);
    if (!ok)
        return -1;
    qint64 bootTime = -1;
    for (const QByteArray &entry : system.readAll().split('\n')) {
        if (entry.startsWith("btime "))
            bootTime = entry.mid(6).trimmed().toLongLong(&ok);
    }
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (bootTime < 0 || !ok || perSecond <= 0)
        return -1;
    return bootTime + ticks / perSecond;
}

SettingsLock::Holder SettingsLock::holder(const struct stat &st) const {
    const int fd =
        ::open(native(mPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    QByteArray text;
    if (fd >= 0) {
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text = QByteArray(buffer, n);
        ::close(fd);
    }
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).toLongLong(&ok);
    if (!ok || pid <= 0 || pid > 0x7fffffff) {
        const qint64 age = QDateTime::currentMSecsSinceEpoch() -
                           (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
        return qAbs(age) > kNamelessLockGraceMs ? Holder::Gone : Holder::Nameless;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray lockHost = lines.value(2);
    if (!lockHost.isEmpty() && lockHost != host)
        return Holder::Running; // another machine's: no way to tell
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return Holder::Gone;
    // A process that started after the lock was written is not its holder:
    // the holder ended (a crash, a power cut) and its number was given to
    // another process since.
    const qint64 started = processStartTime(pid);
    if (started >= 0 && started > qint64(st.st_mtim.tv_sec) + 1)
        return Holder::Gone;
    return Holder::Running;
}

SettingsLock::Result SettingsLock::lock(int waitMs, QString &why) {
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + waitMs;
    for (;;) {
        const int fd = ::open(native(mPath).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            const QByteArray text =
                QByteArray::number(qint64(::getpid())) + "\nlumivar\n" + host + '\n';
            const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
            struct stat st {};
            ::fstat(fd, &st);
            ::close(fd);
            mLocked = true;
            mInode = st.st_ino;
            if (!written) {
                why = QStringLiteral("cannot write the lock file %1").arg(mPath);
                unlock();
                return Result::Failed;
            }
            return Result::Locked;
        }
        if (errno != EEXIST) {
            why = errnoText(errno);
            return Result::Failed;
        }
        struct stat st {};
        if (::lstat(native(mPath).constData(), &st) != 0)
            continue; // removed meanwhile
        if (!S_ISREG(st.st_mode)) {
            why = QStringLiteral("%1 is in the way of its lock").arg(mPath);
            return Result::Failed;
        }
        const Holder who = holder(st);
        if (who == Holder::Gone) {
            // Removed only if it is still the file judged.
            struct stat now {};
            if (::lstat(native(mPath).constData(), &now) == 0 && now.st_ino == st.st_ino &&
                now.st_mtim.tv_sec == st.st_mtim.tv_sec &&
                now.st_mtim.tv_nsec == st.st_mtim.tv_nsec &&
                ::unlink(native(mPath).constData()) != 0 && errno != ENOENT) {
                why = QStringLiteral("cannot remove the stale lock %1: %2")
                          .arg(mPath, errnoText(errno));
                return Result::Failed;
            }
            continue;
        }
        // A lock without a holder's name becomes one to take over within the
        // grace, whatever is left of the wait.
        if (who == Holder::Running && QDateTime::currentMSecsSinceEpoch() >= deadline) {
            why = QStringLiteral("locked by another program through %1").arg(mPath);
            return Result::Busy;
        }
        QThread::msleep(20);
    }
}

void SettingsLock::unlock() {
    if (!mLocked)
        return;
    mLocked = false;
    struct stat st {};
    if (::lstat(native(mPath).constData(), &st) == 0 && st.st_ino == mInode)
        ::unlink(native(mPath).constData());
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
