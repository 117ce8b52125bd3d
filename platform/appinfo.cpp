// SPDX-License-Identifier: MIT
#include "appinfo.h"

#include "appinfo_build.h"

#include <QCoreApplication>

namespace AppInfo {

QString Title() {
    return QStringLiteral(LUMIVAR_TITLE);
}
qint16 Major() {
    return LUMIVAR_MAJOR;
}
qint16 Minor() {
    return LUMIVAR_MINOR;
}
qint16 Revision() {
    return LUMIVAR_REVISION;
}
QString HelpFile() {
    return QString::fromUtf8(LUMIVAR_HELP_FILE);
}
QString AppId() {
    return QStringLiteral(LUMIVAR_APP_ID);
}

} // namespace AppInfo

QString VersionText(qint16 major, qint16 minor, qint16 revision) {
    //: Shown by the splash window and the About box; %1 is the version number (1.0.0).
    return QCoreApplication::translate("AppInfo", "Version %1")
        .arg(QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.') +
             QString::number(revision));
}

QString VersionText() {
    return VersionText(AppInfo::Major(), AppInfo::Minor(), AppInfo::Revision());
}
