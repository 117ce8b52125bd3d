// SPDX-License-Identifier: MIT
#include "settings.h"

#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace platform {

QString settingsFilePath(const QString &appName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + appName + QLatin1Char('/') + appName + QStringLiteral(".conf");
}

static QString fullKey(const QString &section, const QString &key) {
    return section + QLatin1Char('/') + key;
}

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue) {
    QSettings store(settingsFilePath(appName), QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        return defaultValue;
    const QVariant v = store.value(fullKey(section, key));
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return defaultValue;
    return v.toString();
}

static void reportWriteFailure(const QString &path, QSettings::Status status) {
    static QSet<QString> reported;
    if (reported.contains(path))
        return;
    reported.insert(path);
    const char *why = status == QSettings::AccessError ? "access denied" : "format error";
    std::fprintf(stderr, "lumivar: cannot write settings file %s (%s); settings not saved\n",
                 path.toLocal8Bit().constData(), why);
    std::fflush(stderr);
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value) {
    const QString path = settingsFilePath(appName);
    QSettings store(path, QSettings::IniFormat);
    store.setValue(fullKey(section, key), value);
    store.sync();
    if (store.status() != QSettings::NoError)
        reportWriteFailure(path, store.status());
}

} // namespace platform
