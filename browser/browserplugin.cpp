// SPDX-License-Identifier: MIT
#include "browserplugin.h"

#include "engineenvironment.h"
#include "frmbrowser.h"

// The plugin is instantiated once, before its first window and so before the
// engine starts: the engine reads its environment when it starts.
BrowserPlugin::BrowserPlugin() {
    browser::prepareEngineEnvironment();
}

// A new, independent window each time, shown without an owner; it deletes
// itself when closed.
void BrowserPlugin::open(const QString &startingAddress) {
    auto *window = new frmBrowser(mPages);
    window->StartingAddress = startingAddress;
    window->Show();
}
