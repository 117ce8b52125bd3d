// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/browserwindows.h"

#include <QObject>

// The browser windows as a plugin: the program loads it, and with it the web
// engine, the first time a browser window is wanted.
class BrowserPlugin : public QObject, public tk::BrowserWindows {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LUMIVAR_BROWSERWINDOWS_IID FILE "browserplugin.json")
    Q_INTERFACES(tk::BrowserWindows)
public:
    BrowserPlugin();

    void open(const QString &startingAddress) override;
};
