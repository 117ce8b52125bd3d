// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace browserapi {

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

// The plugin's file, in the program's plugin directory.
inline constexpr char PluginFileName[] = "liblumivarbrowser.so";

} // namespace browserapi

// The interface id carries the interface's version; the loader refuses a
// plugin whose metadata names another, before any of its code runs. The
// version moves whenever a plugin built against the old header could no
// longer work with the program: a function added, removed, reordered or given
// another signature, or a change in what open() promises. Comments and the
// plugin's own metadata (its name, its version, what it requires of the host)
// do not move it.
#define LUMIVAR_BROWSERWINDOWS_IID "io.github.lumivar.Lumivar.BrowserWindows/1.0"
Q_DECLARE_INTERFACE(browserapi::BrowserWindows, LUMIVAR_BROWSERWINDOWS_IID)
