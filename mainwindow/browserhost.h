// SPDX-License-Identifier: MIT
#pragma once

class QMenu;

namespace tk {
class PluginLoader;
}

// The main window hosts the browser plugin: it provides the host steps the
// plugin may ask for, and has the plugin loaded ahead when the user shows
// they are about to open a browser window.
namespace browserhost {

// The run's loader of the browser plugin, with this host's steps registered
// ("SharedOpenGLContext"); null when there is no application object.
tk::PluginLoader *loader();

// Begins loading the plugin from the plugin directory in the background, so
// that the next View > Web Browser finds it done; what it loaded stays for
// later. Does nothing without an application object.
void preload();

// Has the libraries the host steps need mapped in the background (no step
// runs, nothing of the plugin is mapped). Does nothing without an
// application object.
void mapAhead();

// mapAhead() each time `menu` begins to open (the press on its title, its
// key), and preload() once it has been shown and painted: the part of the
// load that must run on the GUI thread (the shared OpenGL context) then comes
// while the user reads the menu, not before it appears, and finds its
// libraries mapped.
void preloadWhenShown(QMenu *menu);

} // namespace browserhost
