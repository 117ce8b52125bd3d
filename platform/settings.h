// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"
#include "platform/initext.h"
#include "platform/preload.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

// The per-user settings store: text values by application, section and key,
// kept in an INI file under the user's configuration directory
// ($XDG_CONFIG_HOME/<app>/<app>.conf), in the form QSettings reads and writes.
namespace platform {

LUMIVAR_CORE_EXPORT QString settingsFilePath(const QString &appName);

// What lives as long as the run: the parsed file, read again only when it
// changed on disk (the main window reads the view mode at every paint); the
// wait for a lock held by another program, which a run spends only once;
// the failures already reported. The application object owns the one of the
// run; the program reaches it through tk::GetSetting and tk::SaveSetting.
class LUMIVAR_CORE_EXPORT SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // Reads and parses the application's settings file on a thread of its
    // own, so that the first look-up finds it ready (the start-up calls this
    // before its splash repaints, whatever the file's size); a look-up or
    // store meanwhile waits for it. Another application's file asked for
    // meanwhile is read after it; a file asked for before is not read again.
    void preload(const QString &appName);
    // Returns once the files asked for by preload() have been read and
    // parsed (at once when none is being read).
    void waitForPreload();

    // The stored text, or `defaultValue` when nothing usable is stored (no
    // file, a file that cannot be read, or that QSettings cannot read, or no
    // such key).
    QString value(const QString &appName, const QString &section, const QString &key,
                  const QString &defaultValue);

    // Stores the texts of one section, replacing any earlier values, in one
    // read-modify-write under the lock: the file afterwards holds all of them
    // or, when the store fails, is the old file as it was. The file is
    // replaced whole (written beside it, then renamed over it); a file that
    // already reads as stored is not written at all. Returns whether the file
    // holds the texts afterwards: true when it was written and when it was
    // left alone as reading so already, false when the store failed (which
    // is reported once per file and cause on standard error).
    //
    // - The file is changed under a lock file beside it (<file>.lock), so that
    //   programs saving at the same time never mix their values. A lock whose
    //   holder is gone, or that holds no holder's name, is taken over, and so
    //   is one whose holder cannot be shown to be running on this host once it
    //   is older than any store (see SettingsLock::lock); a lock held by a
    //   running program is waited for about a second in all over a run (then a
    //   twentieth of one at each later save), after which the values are not
    //   saved; a lock that is not a plain file is never waited for.
    // - A file that QSettings itself cannot read (binary data, or a section
    //   header without its closing bracket: see IniText::parse) is copied aside
    //   whole to <file>.corrupt (or .corrupt.2, ...) before it is written
    //   afresh, and standard error names both files. Whatever else is in the
    //   file, lines of other tools included, is written back as it stands.
    // - The new file keeps the old file's mode and group (and, for root, its
    //   owner).
    // - A file that is a symbolic link is read and written through the link;
    //   the copy of an unparsable target lies beside the link. A link is
    //   followed only to a file of the link's owner (checked on the opened
    //   file), never across to another user's, as root's would be for root
    //   with a user's settings directory; a link that points at nothing is
    //   written where it points only when that directory exists and belongs
    //   to the link's owner.
    bool setValues(const QString &appName, const QString &section,
                   const QList<std::pair<QString, QString>> &values);

    // How often a settings file was read and parsed (for tests: an unchanged
    // file is not read again).
    int fileReads() const;

private:
    // A file as read: what identifies that version of it on disk, and its text
    // (nullopt: QSettings cannot read it).
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        qint64 size = -1;
        qint64 modified = 0; // ns
        qint64 changed = 0;  // ns
        bool operator==(const Identity &) const = default;
    };
    struct Parsed {
        Identity identity;
        std::optional<IniText> text;
        QByteArray unreadable; // the bytes, when there is no text
        QString why;
    };
    const Parsed *parsed(const QString &path, uid_t linkOwner, QString *why,
                         struct stat *status = nullptr, bool *missing = nullptr);
    static Identity identityOf(const struct stat &st);
    static std::optional<Parsed> readParsed(int fd, const struct stat &st, QString *why);
    void reportNotSaved(const QString &path, const QString &why);

    mutable QMutex mMutex;
    QHash<QString, Parsed> mParsed;
    int mReads = 0;
    int mLockWaitLeftMs;
    QSet<QString> mReported;
    QSet<QString> mPreloaded; // the paths preload() was asked for
    // Last: it ends, waiting for its work, before the members that work uses.
    Preload mPreload;
};

} // namespace platform
