// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace tk {

// What the main window asks of the browser: a new, independent browser window
// that starts at an address. The browser is a plugin that provides this
// interface; the program loads it the first time a browser window is wanted,
// so a run that never opens one never loads the web engine.
class BrowserWindows {
public:
    virtual ~BrowserWindows() = default;

    // Opens and shows a browser window without an owner; it lives until it is
    // closed, and nobody keeps a reference to it.
    virtual void open(const QString &startingAddress) = 0;
};

} // namespace tk

// The interface id carries its version: a plugin built against another
// version of this interface is refused when it is loaded.
#define LUMIVAR_BROWSERWINDOWS_IID "io.github.lumivar.Lumivar.BrowserWindows/1.0"
Q_DECLARE_INTERFACE(tk::BrowserWindows, LUMIVAR_BROWSERWINDOWS_IID)
