// SPDX-License-Identifier: MIT
// The System Info button: finds the system-information tool through two
// machine-wide registry entries and starts it.
#include "frmabout.h"

#include "about/keyvalue.h"
#include "platform/appinfo.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "toolkit/msgbox.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

// Read rights only (query value, enumerate sub-keys, notify and the standard
// read rights): two values are read, and the machine hive is writable by
// root alone, so asking for more would refuse every other user.
constexpr quint32 kAccessMask = platform::KEY_READ;
static_assert(kAccessMask == 0x20019);

// Appended to the directory of the second lookup; "\MSINFO32.EXE" where the
// tool is Windows' own.
const QString kToolFileName = QStringLiteral("/hardinfo");

struct KeyCloser {
    platform::HKEY key = 0;
    ~KeyCloser() {
        if (key)
            platform::RegCloseKey(key);
    }
};

} // namespace

bool frmAbout::GetKeyValue(quintptr &KeyRoot, QString &KeyName, QString &SubKeyRef,
                           QString &KeyVal) {
    KeyCloser opened;
    if (platform::RegOpenKeyExA(KeyRoot, KeyName.toLocal8Bit().constData(), 0, kAccessMask,
                                &opened.key) != platform::ERROR_SUCCESS) {
        opened.key = 0;
        KeyVal = QString();
        return false;
    }
    QByteArray buffer(about::kValueBufferSize, '\0');
    quint32 type = 0;
    auto size = static_cast<quint32>(buffer.size());
    if (platform::RegQueryValueExA(opened.key, SubKeyRef.toLocal8Bit().constData(), nullptr, &type,
                                   reinterpret_cast<unsigned char *>(buffer.data()),
                                   &size) != platform::ERROR_SUCCESS) {
        KeyVal = QString();
        return false;
    }
    KeyVal = about::KeyValueText(type, buffer, KeyVal);
    return true;
}

void frmAbout::StartSysInfo() {
    bool started = false;
    try {
        quintptr root = platform::HKEY_LOCAL_MACHINE;
        QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
        QString value = QStringLiteral("PATH");
        QString path;
        bool found = GetKeyValue(root, key, value, path);
        if (!found) {
            key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
            value = QStringLiteral("MSINFO");
            if (GetKeyValue(root, key, value, path)) {
                path += kToolFileName;
                found = platform::FileExists(path);
            }
        }
        // The first lookup's path is started untested: the start itself fails
        // when it names nothing that can run.
        if (found) {
            platform::StartProgram(path);
            started = true;
        }
    } catch (...) {
        started = false;
    }
    if (!started)
        tk::MsgBox(this,
                   QCoreApplication::translate("frmAbout",
                                               "System Information Is Unavailable At This Time"),
                   tk::MsgIcon::None, AppInfo::Title());
}
