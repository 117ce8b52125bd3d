// SPDX-License-Identifier: MIT
// A small program for tst_browser_engine_start: starts the web engine the way
// the program does, loads PAGE (which writes to its console) and then
// ERROR_PAGE (an address that cannot load, so the engine shows its error page),
// says one line of its own on standard error and ends.
//   browser_quiet_probe PAGE ERROR_PAGE
#include "browser/engineenvironment.h"
#include "browser/webbrowser.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PAGE ERROR_PAGE\n", argv[0]);
        return 2;
    }
    browser::prepareEngineEnvironment();
    QApplication app(argc, argv);
    const QString pages[] = {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    WebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    int loaded = 0;
    QObject::connect(&browser, &WebBrowser::DownloadComplete, &app, [&] {
        if (++loaded < 2) {
            browser.Navigate(pages[1]);
            return;
        }
        // The console messages of a page come a little after its load.
        QTimer::singleShot(1000, &app, [] {
            qWarning("probe: both pages loaded");
            QApplication::quit();
        });
    });
    QTimer::singleShot(60000, &app, [] { QApplication::exit(1); });
    browser.Navigate(pages[0]);
    return QApplication::exec();
}
