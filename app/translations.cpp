// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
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
    // A right-to-left language's catalogue would turn Qt's layouts round: the
    // menu bar and the toolbars, but not the panes, which are placed where the
    // design puts them. The windows keep their one direction; only Qt's texts
    // change. Set explicitly, it stays when the language changes again.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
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
