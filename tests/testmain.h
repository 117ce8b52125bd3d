// SPDX-License-Identifier: MIT
#pragma once

// A main for Qt Test executables: each run gets a fresh HOME with its own XDG
// directories, so tests never see the user's settings nor each other's, and
// the same sans-serif family on every machine.

#include "run/application.h"
#include "toolkit/accessibility.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace lumivar::test {

// The directory is made on the first call and the same one is returned after that. Being a
// function-local static, it is removed when the process exits normally, after `main` has returned
// and its QApplication and test object are gone.
inline QTemporaryDir &home() {
    static QTemporaryDir dir;
    return dir;
}

// The family the desktop's sans-serif is in a test run: the one the forms
// were laid out with, whatever the machine prefers, so that a test sees the
// designed geometry on any desktop; a run with LUMIVAR_TEST_SANS_FAMILY set
// (a font test's copy of itself) has that family instead.
inline constexpr char kSansFamilyVariable[] = "LUMIVAR_TEST_SANS_FAMILY";
inline QString sansFamily() {
    const QString family = qEnvironmentVariable(kSansFamilyVariable);
    return family.isEmpty() ? QStringLiteral("DejaVu Sans") : family;
}

// Makes `family` the sans-serif of the user whose configuration lives in
// `configHome`, as a desktop's font setting does: fontconfig puts it before
// every family the system prefers. (A family the machine lacks is passed
// over, and the system's choice stands.)
inline void preferSansFamily(const QString &configHome, const QString &family) {
    QDir(configHome).mkpath(QStringLiteral("fontconfig"));
    QFile conf(configHome + QStringLiteral("/fontconfig/fonts.conf"));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(conf.fileName()));
    conf.write("<?xml version=\"1.0\"?>\n"
               "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
               "<fontconfig>\n"
               "  <alias>\n"
               "    <family>sans-serif</family>\n"
               "    <prefer><family>" +
               family.toHtmlEscaped().toUtf8() +
               "</family></prefer>\n"
               "  </alias>\n"
               "</fontconfig>\n");
}

inline void isolateHome() {
    const QString root = home().path();
    for (const char *sub : {"config", "cache", "data", "run"})
        QDir(root).mkpath(QLatin1String(sub));
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    preferSansFamily(root + QStringLiteral("/config"), sansFamily());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/run")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace lumivar::test

// `prepare` runs before the QApplication exists, as in the program. Each test
// executable has its own application object and reads its controls with the
// toolkit's accessible interfaces, as the program does; a test that needs
// other services makes its own application object beside it.
#define LUMIVAR_TEST_MAIN_WITH(TestObject, prepare)                                                \
    int main(int argc, char *argv[]) {                                                             \
        lumivar::test::isolateHome();                                                              \
        prepare;                                                                                   \
        QApplication app(argc, argv);                                                              \
        app.setApplicationName(QStringLiteral("Lumivar"));                                         \
        tk::Application owner;                                                                     \
        tk::installAccessibility();                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define LUMIVAR_TEST_MAIN(TestObject) LUMIVAR_TEST_MAIN_WITH(TestObject, (void)0)
