// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <utility>

QtTranslations::QtTranslations(const QLocale &locale) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase" rather than the "qt" meta-catalogue, which would also pull in
    // modules the program does not use (Qt Quick, Multimedia).
    for (auto [translator, catalogue] :
         {std::pair{&mBase, "qtbase"}, std::pair{&mWebEngine, "qtwebengine"}}) {
        if (translator->load(locale, QLatin1String(catalogue), QStringLiteral("_"), dir))
            QCoreApplication::installTranslator(translator);
    }
}

QtTranslations::~QtTranslations() {
    for (QTranslator *translator : {&mWebEngine, &mBase})
        QCoreApplication::removeTranslator(translator);
}

QStringList QtTranslations::files() const {
    QStringList out;
    for (const QTranslator *translator : {&mBase, &mWebEngine}) {
        if (!translator->filePath().isEmpty())
            out.append(translator->filePath());
    }
    return out;
}
