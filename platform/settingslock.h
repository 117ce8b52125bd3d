// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/stat.h>

// The lock file beside a settings file (<file>.lock), which programs saving
// the same file take in turn.
namespace platform {

// How long a save waits in all, over a run, for a lock held by a running
// program: what a run may lose to others' locks.
constexpr int kLockWaitMs = 1000;
// How long each save still waits once that is spent: a lock is held for the
// moment a save takes, so programs saving together still take turns.
constexpr int kLockTurnMs = 50;
// How old a lock file that names no holder must be before it is taken over:
// its holder writes its name right after creating the file.
constexpr qint64 kNamelessLockGraceMs = 200;
// Longer than any store holds its lock (a read, a write and an fsync of the
// largest file read): a lock this old whose holder cannot be shown to be
// running is stale, wherever it came from.
constexpr qint64 kLongestStoreMs = 10000;

class LUMIVAR_CORE_EXPORT SettingsLock {
public:
    enum class Result { Locked, Busy, Failed };

    explicit SettingsLock(const QString &path)
        : mPath(path + QStringLiteral(".lock")) {}
    ~SettingsLock() { unlock(); }
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    // Waits at most `waitMs` (on the monotonic clock) for a running holder.
    // Taken over: a lock whose holder has ended (it names this host, and no
    // process has its number or the one that has started after the lock was
    // written); a lock without a holder's name once older than the grace; a
    // lock whose holder cannot be shown to be running on this host (another
    // host's, or a number that belongs to another program, as after a crash
    // in another process namespace) once older than the longest store,
    // saying so on standard error; a lock dated that far in the future is
    // taken over alike. A holder shown to be running (the lock names its
    // program and this host, and a process of that name and number started
    // before the lock) is never taken over; a lock holding a number alone
    // shows no such holder. A lock file that cannot be looked at fails at
    // once, saying why.
    Result lock(int waitMs, QString &why);
    // Removes the lock file only when it is still the one this lock made.
    void unlock();

    // Where a test steps in: `removing` runs right before a lock file is
    // moved aside to be removed (a stale one taken over, or this lock's own
    // given up), as another writer could act there; `lstat` stands in for
    // lstat(2) on the lock's path.
    enum class Removal { TakingOver, GivingUp };
    struct Hooks {
        std::function<void(Removal)> removing;
        std::function<int(const char *, struct stat *)> lstat;
    };
    void setHooks(Hooks hooks) { mHooks = std::move(hooks); }

private:
    enum class Holder { Running, Gone, Unproven, Nameless };
    Holder holder(const struct stat &st, const QByteArray &text, QString &who) const;
    Holder judgedHolder(const struct stat &st, const QByteArray &text, QString &who) const;
    Result holdNew(int fd, QString &why);
    bool removeIf(Removal removal,
                  const std::function<bool(const struct stat &, const QByteArray &)> &wanted,
                  QString &why);

    QString mPath;
    Hooks mHooks;
    // While locked: the lock file, open (so that its inode is not given to
    // another file while it is held), and the text written into it.
    int mFd = -1;
    QByteArray mText;
};

} // namespace platform
