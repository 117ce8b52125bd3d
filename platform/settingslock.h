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

} // namespace platform
