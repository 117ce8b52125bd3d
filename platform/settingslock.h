// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <sys/stat.h>

// The lock file beside a settings file (<file>.lock), which programs saving
// the same file take in turn.
namespace platform {

// How long a save waits in all, over a run, for a lock held by a running
// program, and how old a lock file must be before one that names no holder
// is taken over (a holder writes its name right after creating the file).
constexpr int kLockWaitMs = 1000;
// What each save still waits once that is spent: a lock is held for the
// moment a save takes, so programs saving together still take turns.
constexpr int kLockTurnMs = 50;
constexpr qint64 kNamelessLockGraceMs = 200;
// Longer than any store holds its lock (a read, a write and an fsync of the
// largest file read): a lock this old whose holder cannot be shown to be
// running is stale, wherever it came from.
constexpr qint64 kLongestStoreMs = 10000;

class SettingsLock {
public:
    enum class Result { Locked, Busy, Failed };

    explicit SettingsLock(const QString &path)
        : mPath(path + QStringLiteral(".lock")) {}
    ~SettingsLock() { unlock(); }

    // Waits at most `waitMs` for a running holder. Taken over: a lock whose
    // holder has ended (it names this host, and no process has its number or
    // the one that has started after the lock was written); a lock without a
    // holder's name once older than the grace; a lock whose holder cannot be
    // shown to be running on this host (another host's, or a number that
    // belongs to another program, as after a crash in another process
    // namespace) once older than the longest store, saying so on standard
    // error; a lock dated that far in the future is taken over alike. A
    // holder shown to be running (the lock names its program and this host,
    // and a process of that name and number started before the lock) is never
    // taken over; a lock holding a number alone shows no such holder.
    Result lock(int waitMs, QString &why);
    void unlock();

private:
    enum class Holder { Running, Gone, Unproven, Nameless };
    Holder holder(const struct stat &st, QString &who) const;

    QString mPath;
    bool mLocked = false;
    ino_t mInode = 0;
};

} // namespace platform
