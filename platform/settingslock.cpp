// SPDX-License-Identifier: MIT
#include "settingslock.h"
#include "posixutil.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

using posix::errnoText;
using posix::hostName;
using posix::native;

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

// The program's name as the system gives it (at most 15 bytes).
QByteArray processName(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return QByteArray();
    return comm.readAll().trimmed();
}

qint64 ageMs(const struct stat &st) {
    return QDateTime::currentMSecsSinceEpoch() -
           (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

// The lock file's status and text (as much as a lock holds) from one
// opening, so that both are of the same file; false when it cannot be
// opened, leaving `st` as it was.
bool readLock(const QByteArray &path, struct stat &st, QByteArray &text) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    text = n > 0 ? QByteArray(buffer, n) : QByteArray();
    struct stat opened {};
    const bool ok = ::fstat(fd, &opened) == 0;
    ::close(fd);
    if (ok)
        st = opened;
    return ok;
}

// The same version of the same file: a file written since, or another file
// given the same inode number, differs in its time or size.
bool sameVersion(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A name beside the lock that no other removal uses: this process's number
// and a count of its own.
QString asideName(const QString &lockPath) {
    static std::atomic<unsigned> count{0};
    return lockPath + QStringLiteral(".%1-%2").arg(::getpid()).arg(++count);
}

// Moves `from` to `to` unless something is at `to` by then, which stays.
bool putBack(const QByteArray &from, const QByteArray &to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Where the file system has no such rename: a second name, never over
    // another file, then the first one goes.
    if ((errno == EINVAL || errno == ENOSYS) && ::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    return false;
}

} // namespace

// `who` names the holder as the lock does, for the messages.
SettingsLock::Holder SettingsLock::holder(const struct stat &st, const QByteArray &text,
                                          QString &who) const {
    const QList<QByteArray> lines = text.split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).toLongLong(&ok);
    if (!ok || pid <= 0 || pid > 0x7fffffff)
        return qAbs(ageMs(st)) > kNamelessLockGraceMs ? Holder::Gone : Holder::Nameless;
    const QByteArray name = lines.value(1);
    const QByteArray lockHost = lines.value(2);
    who =
        QStringLiteral("process %1%2 on %3 since %4")
            .arg(pid)
            .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(QString::fromUtf8(name)))
            .arg(lockHost.isEmpty() ? QStringLiteral("a host it does not name")
                                    : QString::fromUtf8(lockHost))
            .arg(QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).toString(Qt::ISODate));
    if (!lockHost.isEmpty() && lockHost != hostName())
        return Holder::Unproven; // another machine's, or this one under another name
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return Holder::Gone;
    // A process that started after the lock was written is not its holder:
    // the holder ended (a crash, a power cut) and its number was given to
    // another process since.
    const qint64 started = processStartTime(pid);
    if (started >= 0 && started > qint64(st.st_mtim.tv_sec) + 1)
        return Holder::Gone;
    // Running only when the lock shows whose it is: its program and its host.
    // A bare number may be anyone's, and a process of another program is not
    // the holder here; the number may be the holder's in another process
    // namespace (a container), where it cannot be seen from here.
    if (name.isEmpty() || lockHost.isEmpty() || processName(pid) != name.left(15))
        return Holder::Unproven;
    return Holder::Running;
}

// Removes the file at the lock's place when it is the one `wanted`: it is
// moved aside to a name of this process's own first (a rename, which is
// atomic), and only then looked at. So what is looked at is what was at the
// lock's place at that instant, and it is that file that goes: no lock
// another writer makes there later is touched, as one made between a look at
// the path and an unlink of the path would be removed (a stale lock taken
// over by another program too, then made afresh; or this lock's own, taken
// over by another program whose new lock file got the old inode number).
// What is not the file wanted is put back without replacing anything: only a
// lock made at the place in the instant between the rename and the putting
// back stands in its way, and that one then stands (the writer of the one
// moved aside had taken the lock from under the wanted one, so two writers
// held it already). False, with `why`, when the lock's place cannot be
// changed at all. (A process killed between the rename and the removal
// leaves the file under its name aside, which no lock is judged by.)
bool SettingsLock::removeIf(
    Removal removal, const std::function<bool(const struct stat &, const QByteArray &)> &wanted,
    QString &why) {
    if (mHooks.removing)
        mHooks.removing(removal);
    const QByteArray path = native(mPath);
    const QByteArray aside = native(asideName(mPath));
    if (::rename(path.constData(), aside.constData()) != 0) {
        if (errno == ENOENT)
            return true; // gone already
        why = errnoText(errno);
        return false;
    }
    struct stat st {};
    QByteArray text;
    if (!readLock(aside, st, text))
        ::lstat(aside.constData(), &st);
    if (!wanted(st, text) && putBack(aside, path))
        return true;
    ::unlink(aside.constData());
    return true;
}

// Writes who holds the lock into the lock file just made (`fd`) and keeps
// it open.
SettingsLock::Result SettingsLock::holdNew(int fd, QString &why) {
    const QByteArray text =
        QByteArray::number(qint64(::getpid())) + "\nlumivar\n" + hostName() + '\n';
    const ssize_t n = ::write(fd, text.constData(), size_t(text.size()));
    const int error = n < 0 ? errno : ENOSPC;
    mFd = fd;
    mText = text.first(qMax<qsizetype>(n, 0)); // what the file holds
    if (n != text.size()) {
        why = QStringLiteral("cannot write the lock file %1: %2").arg(mPath, errnoText(error));
        unlock();
        return Result::Failed;
    }
    return Result::Locked;
}

// The holder of a lock found, with an unproven one counted as gone once the
// file is older than any store takes; dated far in the future counts as far
// in the past (a clock set back after a crash, or a file server whose clock
// runs ahead).
SettingsLock::Holder SettingsLock::judgedHolder(const struct stat &st, const QByteArray &text,
                                                QString &who) const {
    const Holder judged = holder(st, text, who);
    if (judged != Holder::Unproven || qAbs(ageMs(st)) <= kLongestStoreMs)
        return judged;
    std::fprintf(stderr, "lumivar: taking over the stale lock %s of %s\n",
                 native(mPath).constData(), who.toLocal8Bit().constData());
    std::fflush(stderr);
    return Holder::Gone;
}

SettingsLock::Result SettingsLock::lock(int waitMs, QString &why) {
    const QDeadlineTimer deadline(waitMs); // monotonic: a clock set meanwhile changes nothing
    const QByteArray path = native(mPath);
    for (;;) {
        const int fd =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            return holdNew(fd, why);
        if (errno != EEXIST) {
            why = errnoText(errno);
            return Result::Failed;
        }
        struct stat st {};
        if ((mHooks.lstat ? mHooks.lstat(path.constData(), &st) : ::lstat(path.constData(), &st)) !=
            0) {
            if (errno == ENOENT)
                continue; // removed meanwhile: made afresh at once
            why =
                QStringLiteral("cannot look at the lock file %1: %2").arg(mPath, errnoText(errno));
            return Result::Failed;
        }
        QByteArray text;
        if (S_ISREG(st.st_mode))
            readLock(path, st, text);
        if (!S_ISREG(st.st_mode)) {
            why = QStringLiteral("%1 is in the way of its lock").arg(mPath);
            return Result::Failed;
        }
        QString who;
        const Holder judged = judgedHolder(st, text, who);
        if (judged == Holder::Gone) {
            // Only the file judged, as it was judged.
            const auto judgedOne = [&](const struct stat &now, const QByteArray &nowText) {
                return sameVersion(now, st) && nowText == text;
            };
            if (!removeIf(Removal::TakingOver, judgedOne, why)) {
                why = QStringLiteral("cannot remove the stale lock %1: %2").arg(mPath, why);
                return Result::Failed;
            }
            continue;
        }
        // A lock without a holder's name becomes one to take over within the
        // grace, whatever is left of the wait.
        if (judged != Holder::Nameless && deadline.hasExpired()) {
            why = QStringLiteral("locked through %1 by %2%3")
                      .arg(mPath, who,
                           judged == Holder::Unproven
                               ? QStringLiteral(", which cannot be shown to be running here")
                               : QString());
            return Result::Busy;
        }
        QThread::msleep(20);
    }
}

void SettingsLock::unlock() {
    if (mFd < 0)
        return;
    // The file this lock made, by its identity (held open, its inode is
    // nobody else's) and by the text written into it.
    struct stat made {};
    ::fstat(mFd, &made);
    const auto own = [&](const struct stat &now, const QByteArray &text) {
        return now.st_dev == made.st_dev && now.st_ino == made.st_ino && text == mText;
    };
    QString why;
    removeIf(Removal::GivingUp, own, why);
    ::close(mFd);
    mFd = -1;
    mText.clear();
}

} // namespace platform
