// SPDX-License-Identifier: MIT
#include "filetrust.h"

#include "platform/posixutil.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// The texts keep the context of the plugin loader, which showed them first:
// the catalogues have them there.
namespace platform {

using posix::errnoText;

namespace {

QString ownerReason(const QString &path, const struct stat &st) {
    // The effective user id counts, since it is the one the process acts under.
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return QCoreApplication::translate("PluginLoader",
                                           "%1 is owned by neither root nor the user")
            .arg(path);
    return {};
}

QString writableReason(const QString &path) {
    return QCoreApplication::translate("PluginLoader", "%1 is writable by others than its owner")
        .arg(path);
}

} // namespace

QString untrustedReason(const QString &path) {
    struct stat st;
    // lstat does not follow a link, so a link left as the last part of the path is judged itself,
    // not its target.
    if (::lstat(posix::native(path).constData(), &st) != 0)
        return QStringLiteral("%1: %2").arg(path, errnoText(errno));
    if (const QString owner = ownerReason(path, st); !owner.isEmpty())
        return owner;
    // Either write bit is enough to refuse: mode 0775 fails on the group's bit, 0755 passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return writableReason(path);
    return {};
}

QString untrustedAncestorReason(const QString &dir) {
    // Starts at the parent, so `dir` itself is left to untrustedReason. The path has to be
    // absolute, since the walk ends only at "/" or at a reason.
    for (QString above = QFileInfo(dir).path();; above = QFileInfo(above).path()) {
        struct stat st;
        if (::lstat(posix::native(above).constData(), &st) != 0)
            return QStringLiteral("%1: %2").arg(above, errnoText(errno));
        if (!S_ISDIR(st.st_mode))
            return QCoreApplication::translate("PluginLoader", "%1 is not a directory").arg(above);
        if (const QString owner = ownerReason(above, st); !owner.isEmpty())
            return owner;
        // Both conditions are needed: root's /tmp with mode 1777 passes, while the same mode on a
        // directory the user owns is refused.
        const bool stickyOfRoot = (st.st_mode & S_ISVTX) && st.st_uid == 0;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !stickyOfRoot)
            return writableReason(above);
        if (above == QLatin1String("/"))
            return {};
    }
}

QString untrustedFileReason(const QString &file) {
    const QString dir = QFileInfo(file).path();
    // The list is built before the loop starts, so all three checks run even if the first finds a
    // reason. The order only decides which reason is reported.
    for (const QString &why :
         {untrustedAncestorReason(dir), untrustedReason(dir), untrustedReason(file)}) {
        if (!why.isEmpty())
            return why;
    }
    return {};
}

} // namespace platform
