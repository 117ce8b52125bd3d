// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

// Qt's own texts in the user's language: the standard buttons of message boxes
// and dialogs, the Open dialog, the line edits' and the browser view's context
// menus. The catalogues are those Qt installs (qt6-translations-l10n on
// Debian); where one is missing the texts stay English. The program's own
// texts have no catalogue and so stay as they are.
//
// Installed into the application for as long as the object lives; make it
// after the application object and drop it before.
class QtTranslations {
public:
    explicit QtTranslations(const QLocale &locale = QLocale());
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // The catalogue files in use, for the user's language.
    QStringList files() const;

private:
    // Qt's widgets and dialogs.
    QTranslator mBase;
    // The browser view's context menu and pages. Small (15 KB for German,
    // about 25 microseconds to load), so it is loaded at start, before the
    // browser plugin is.
    QTranslator mWebEngine;
};
