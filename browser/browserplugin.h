// SPDX-License-Identifier: MIT
#pragma once

#include "browser/pages.h"
#include "browserapi/browserwindows.h"

#include <QObject>

// The browser windows as a plugin: the program loads it, and with it the web
// engine, the first time a browser window is wanted. Its metadata asks the
// host for Qt's shared OpenGL context, which the engine needs and which the
// program can make only before the engine's library is loaded.
class BrowserPlugin : public QObject, public browserapi::BrowserWindows {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LUMIVAR_BROWSERWINDOWS_IID FILE "browserplugin.json")
    Q_INTERFACES(browserapi::BrowserWindows)
public:
    BrowserPlugin();

    void open(const QString &startingAddress) override;

private:
    // Where every window's Home and Search go, for the run.
    const browser::Pages mPages;
};
