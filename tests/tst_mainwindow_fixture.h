// SPDX-License-Identifier: MIT
#pragma once
// What the main-window tests share: the settings store of the test's HOME, the
// whole-pixel twips a widget reads back, and a fixture that opens one main
// window and waits until its placement has settled.

#include "testmain.h"

#include "mainwindow/framesettle.h"
#include "mainwindow/frmmain.h"
#include "platform/settings.h"
#include "run/application.h"
#include "toolkit/twips.h"

#include <QElapsedTimer>

#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>
#include <optional>

namespace mainwindow_test {

using namespace tk::twips;

// A value in twips as a widget holds it: rounded to whole pixels.
inline double tw(double twips) {
    return fromPixelsX(toPixelsX(twips));
}
inline double twY(double twips) {
    return fromPixelsY(toPixelsY(twips));
}
inline double px() {
    return tk::twips::kPerInch / dpiX();
}

inline QString settingsPath() {
    return platform::settingsFilePath(QStringLiteral("Lumivar"));
}

inline void writeSettings(const QList<QPair<QString, QString>> &values) {
    QSettings s(settingsPath(), QSettings::IniFormat);
    s.clear();
    for (const auto &v : values)
        s.setValue(QStringLiteral("Settings/") + v.first, v.second);
    s.sync();
}

// What QSettings reads for the key, from a copy of a name of its own: QSettings
// trusts a file it has read while its size and time stay the same, and a store
// of the same size within one tick of the file system's clock keeps both.
inline QString stored(const char *key) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    QFile::copy(settingsPath(), copy);
    QSettings s(copy, QSettings::IniFormat);
    return s.value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
}

} // namespace mainwindow_test

// Opens the main window as the program does (Load, then Show) and waits until
// a window manager has placed it; closes every window after each test.
class MainWindowFixture : public QObject {
protected:
    static bool placementPending(const frmMain *w) { return w->mSettle->pending(); }

    // A fresh settings file and a fresh owner of the run, with its own store,
    // as a new run has: what a store keeps (the parsed file, the failures it
    // has reported) does not reach from one test into the next.
    void clearStore() {
        QFile::remove(mainwindow_test::settingsPath());
        mOwner.emplace();
    }

    void closeWindows() {
        if (mWindow) {
            mWindow->hide();
            tk::Forms::Remove(mWindow.get());
            mWindow.reset();
        }
        while (tk::Forms::Count() > 0) {
            QWidget *w = tk::Forms::At(0);
            tk::Forms::Remove(w);
            delete w;
        }
    }

    frmMain *open(bool show = true) {
        mWindow = std::make_unique<frmMain>();
        mWindow->Load();
        if (show) {
            mWindow->Show();
            if (!QTest::qWaitForWindowExposed(mWindow.get()))
                qWarning("main window not exposed");
            // Under a window manager the placement settles after the first expose.
            if (!QTest::qWaitFor([&] { return !placementPending(mWindow.get()); }, 15000))
                qWarning("placement not settled");
            // A window manager may still answer earlier requests; let it go quiet.
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                waitQuiet();
        }
        return mWindow.get();
    }

    void waitQuiet() {
        QRect last = mWindow->frameGeometry();
        QElapsedTimer quiet;
        quiet.start();
        QElapsedTimer total;
        total.start();
        while (quiet.elapsed() < 200 && total.elapsed() < 3000) {
            QTest::qWait(20);
            if (mWindow->frameGeometry() != last) {
                last = mWindow->frameGeometry();
                quiet.restart();
            }
        }
    }

    // Before the window: the owner's store outlives whatever the window stores.
    std::optional<tk::Application> mOwner;
    std::unique_ptr<frmMain> mWindow;
};
