// SPDX-License-Identifier: MIT
#include "program.h"

#include "failure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace platform {

// Path checks and detached launches, where a refused launch is thrown as a ControlError with a
// translated message.
bool FileExists(const QString &path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

void StartProgram(const QString &path) {
    if (path.isEmpty())
        throw ControlError(
            QCoreApplication::translate("platform", "Invalid procedure call or argument"));
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        throw ControlError(QCoreApplication::translate("platform", "File not found: %1").arg(path));
    // The absolute path keeps a bare name such as "tool" from being looked up in PATH instead of
    // the file just checked.
    if (!QProcess::startDetached(info.absoluteFilePath(), {}))
        throw ControlError(QCoreApplication::translate("platform", "Cannot start %1").arg(path));
}

} // namespace platform
