// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>

#include <utility>

// Qt reads a language's direction from this entry of whichever catalogue
// has it; the program's own catalogues carry it too, so that a language
// written right to left mirrors the windows even where Qt's own catalogue
// for it is not installed.
//: "RTL" for a language written right to left, "LTR" for every other one.
[[maybe_unused]] static const char *const kLayoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

QtTranslations::QtTranslations(const QLocale &locale) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase" rather than the "qt" meta-catalogue, which would also pull in
    // modules the program does not use (Qt Quick, Multimedia).
    for (auto [catalogue, name] :
         {std::pair{&mBase, "qtbase"}, std::pair{&mWebEngine, "qtwebengine"}}) {
        if (catalogue->load(locale, QLatin1String(name), dir))
            QCoreApplication::installTranslator(&catalogue->translator());
    }
    // The windows take the language's direction as Qt decides it: right to
    // left where the catalogue says its language is written so (Arabic), the
    // other way round under Qt's -reverse. Every window mirrors as a whole,
    // its panes too (the toolkit mirrors the twips). Left automatic, Qt
    // decides again whenever a catalogue comes or goes.
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
}

QtTranslations::~QtTranslations() {
    for (Catalogue *catalogue : {&mWebEngine, &mBase})
        QCoreApplication::removeTranslator(&catalogue->translator());
}

QStringList QtTranslations::files() const {
    QStringList out;
    for (const Catalogue *catalogue : {&mBase, &mWebEngine}) {
        if (!catalogue->file().isEmpty())
            out.append(catalogue->file());
    }
    return out;
}

QString translationsDirectoryBeside(const QString &executableDir) {
    return QDir::cleanPath(executableDir + QLatin1Char('/') +
                           QLatin1String(LUMIVAR_TRANSLATIONS_RELATIVE_DIR));
}

QString translationsDirectory() {
    // The command line is answered before the application object is made; the
    // running executable is then found as Qt finds it.
    const QString executableDir =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
    return translationsDirectoryBeside(executableDir);
}

ProgramTranslations::ProgramTranslations(const QLocale &locale, const QString &directory) {
    // The C locale's texts are the program's own: not even a look for a file.
    if (locale.language() == QLocale::C)
        return;
    if (mProgram.load(locale, QStringLiteral("lumivar"), directory))
        mInstalled = QCoreApplication::installTranslator(&mProgram.translator());
}

ProgramTranslations::~ProgramTranslations() {
    if (mInstalled)
        QCoreApplication::removeTranslator(&mProgram.translator());
}

QString ProgramTranslations::file() const {
    return mInstalled ? mProgram.file() : QString();
}
