// SPDX-License-Identifier: MIT
#include "settings.h"

#include <QFile>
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
    const QVariant v = store.value(fullKey(section, key));
    if (store.status() != QSettings::NoError || !v.isValid() || v.typeId() != QMetaType::QString)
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

// Whether the file is something other than a settings file: binary data, or
// text that QSettings cannot parse. Either reads as defaults.
static bool unreadable(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.readAll().contains('\0'))
        return true;
    file.close();
    QSettings probe(path, QSettings::IniFormat);
    probe.value(QStringLiteral("Settings/ViewMode"));
    return probe.status() == QSettings::FormatError;
}

// QSettings would write what it could make of such a file back, or refuse to
// write at all; the file is kept aside instead, so the store starts afresh.
static void setAsideUnreadable(const QString &path) {
    if (!unreadable(path))
        return;
    const QString aside = path + QStringLiteral(".corrupt");
    QFile::remove(aside);
    if (!QFile::rename(path, aside))
        return;
    std::fprintf(stderr, "lumivar: settings file %s could not be read; kept as %s\n",
                 path.toLocal8Bit().constData(), aside.toLocal8Bit().constData());
    std::fflush(stderr);
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value) {
    const QString path = settingsFilePath(appName);
    setAsideUnreadable(path);
    QSettings store(path, QSettings::IniFormat);
    store.setValue(fullKey(section, key), value);
    store.sync();
    if (store.status() != QSettings::NoError)
        reportWriteFailure(path, store.status());
}

} // namespace platform
