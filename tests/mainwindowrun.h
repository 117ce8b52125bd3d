// SPDX-License-Identifier: MIT
#pragma once

// A run of a test's own with one main window: an application object, with
// plugin loaders of its own so that the cases run in any order, and a main
// window composed with the browser's host, loaded and shown as the program
// does it.

#include "app/browserhost.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"

#include <QFile>
#include <QTest>

namespace lumivar::test {

struct MainWindowRun {
    tk::Application application;
    frmMain window;

    MainWindowRun() {
        browserhost::install(application);
        browserhost::attach(window);
    }

    // Loads and shows the window; false when it was not exposed in time.
    bool show() {
        window.Load();
        window.Show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

// Whether the web engine's libraries are mapped into this process.
inline bool webEngineMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6WebEngine");
}

} // namespace lumivar::test
