// SPDX-License-Identifier: MIT
#include "settingslock.h"
#include "posixutil.h"

#include <QDateTime>
#include <QFile>
#include <QThread>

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

} // namespace

// `who` names the holder as the lock does, for the messages.
SettingsLock::Holder SettingsLock::holder(const struct stat &st, QString &who) const {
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

SettingsLock::Result SettingsLock::lock(int waitMs, QString &why) {
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + waitMs;
    for (;;) {
        const int fd = ::open(native(mPath).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const QByteArray text =
                QByteArray::number(qint64(::getpid())) + "\nlumivar\n" + hostName() + '\n';
            const ssize_t n = ::write(fd, text.constData(), size_t(text.size()));
            const int error = n < 0 ? errno : ENOSPC;
            const bool written = n == text.size();
            struct stat st {};
            ::fstat(fd, &st);
            ::close(fd);
            mLocked = true;
            mInode = st.st_ino;
            if (!written) {
                why = QStringLiteral("cannot write the lock file %1: %2")
                          .arg(mPath, errnoText(error));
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
        QString who;
        Holder judged = holder(st, who);
        // Dated far in the future counts as far in the past: a clock set back
        // after a crash, or a file server whose clock runs ahead.
        if (judged == Holder::Unproven && qAbs(ageMs(st)) > kLongestStoreMs) {
            std::fprintf(stderr, "lumivar: taking over the stale lock %s of %s\n",
                         native(mPath).constData(), who.toLocal8Bit().constData());
            std::fflush(stderr);
            judged = Holder::Gone;
        }
        if (judged == Holder::Gone) {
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
        if (judged != Holder::Nameless && QDateTime::currentMSecsSinceEpoch() >= deadline) {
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
    if (!mLocked)
        return;
    mLocked = false;
    struct stat st {};
    if (::lstat(native(mPath).constData(), &st) == 0 && st.st_ino == mInode)
        ::unlink(native(mPath).constData());
}

} // namespace platform
