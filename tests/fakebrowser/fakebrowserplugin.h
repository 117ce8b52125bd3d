// SPDX-License-Identifier: MIT
#pragma once

// Stand-ins for the browser plugin, built without the web engine: one that
// opens plain windows, one built for another version of the interface, one
// whose own library cannot be found when it is loaded, one whose metadata asks
// the host for a step it does not know, one that asks for the shared OpenGL
// context as the real one does, one whose loading a test can hold up.

#include "browserapi/browserwindows.h"

#include <QObject>

#if defined(FAKE_BROWSER_OLD_INTERFACE)
// The interface as a plugin built for an earlier version knew it.
class OldBrowserWindows {
public:
    virtual ~OldBrowserWindows() = default;
    virtual void open(const QString &startingAddress) = 0;
};
#define FAKE_BROWSER_IID "io.github.lumivar.Lumivar.BrowserWindows/0.9"
Q_DECLARE_INTERFACE(OldBrowserWindows, FAKE_BROWSER_IID)
using FakeInterface = OldBrowserWindows;
#else
#define FAKE_BROWSER_IID LUMIVAR_BROWSERWINDOWS_IID
using FakeInterface = browserapi::BrowserWindows;
#endif

class FakeBrowserPlugin : public QObject, public FakeInterface {
    Q_OBJECT
#if defined(FAKE_BROWSER_UNKNOWN_STEP)
    Q_PLUGIN_METADATA(IID FAKE_BROWSER_IID FILE "unknownstep.json")
#elif defined(FAKE_BROWSER_SHARED_CONTEXT)
    Q_PLUGIN_METADATA(IID FAKE_BROWSER_IID FILE "sharedcontext.json")
#else
    Q_PLUGIN_METADATA(IID FAKE_BROWSER_IID)
#endif
#if defined(FAKE_BROWSER_OLD_INTERFACE)
    Q_INTERFACES(OldBrowserWindows)
#else
    Q_INTERFACES(browserapi::BrowserWindows)
#endif
public:
    void open(const QString &startingAddress) override;
};
