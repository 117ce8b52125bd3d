// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tk {
class BrowserWindows;
}

namespace mainwindow {

// The directory the browser plugin is loaded from: $LUMIVAR_PLUGIN_DIR when it
// is set, else the build tree's plugin directory for a program run from the
// build tree, else the installed one.
QString browserPluginDirectory();

// The browser plugin's interface. The plugin is loaded on the first call and
// stays loaded for the rest of the run. When it cannot be loaded the result is
// null and `error` says why; the next call tries again.
tk::BrowserWindows *browserWindows(QString *error);

} // namespace mainwindow
