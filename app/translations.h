// SPDX-License-Identifier: MIT
#pragma once

#include "catalogue.h"
#include <QLocale>
#include <QStringList>

// Qt's own texts in the user's language: the standard buttons of message boxes
// and dialogs, the Open dialog, the line edits' and the browser view's context
// menus. The catalogues are those Qt installs (qt6-translations-l10n on
// Debian); where one is missing, or is refused as a Catalogue refuses one, the
// texts stay English. The program's own texts are ProgramTranslations' below.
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
    Catalogue mBase;
    // The browser view's context menu and pages. Small (15 KB for German),
    // so it is loaded at start, before the browser plugin is.
    Catalogue mWebEngine;
};

// The directory of the program's own catalogues, found from the running
// executable's directory as the plugins are: <datadir>/lumivar/translations
// once installed, the same layout beside the built executable in a build tree.
QString translationsDirectory();
QString translationsDirectoryBeside(const QString &executableDir);

// The program's own texts in the user's language, from its catalogue
// lumivar_<language>.qm in `directory`. Nothing is looked up for the C
// locale, and nothing is loaded for a language without a catalogue, nor from
// a catalogue a Catalogue refuses (one in a place others may write to, or
// damaged): the texts are then the program's own English ones.
//
// Installed into the application for as long as the object lives; make it
// after the application object and drop it before.
class ProgramTranslations {
public:
    explicit ProgramTranslations(const QLocale &locale = QLocale(),
                                 const QString &directory = translationsDirectory());
    ~ProgramTranslations();
    ProgramTranslations(const ProgramTranslations &) = delete;
    ProgramTranslations &operator=(const ProgramTranslations &) = delete;

    // The catalogue file in use; empty when there is none.
    QString file() const;

private:
    Catalogue mProgram;
    bool mInstalled = false;
};
