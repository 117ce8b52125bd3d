// SPDX-License-Identifier: MIT
#pragma once

class frmMain;

namespace tk {
class Application;
class PluginLoader;
} // namespace tk

// The program hosts the browser plugin: this side provides the host steps the
// plugin may ask for, opens the main window's browser windows through it, and
// has it loaded ahead when the main window says a browser window may be
// wanted next.
namespace browserhost {

// Registers this host's steps ("SharedOpenGLContext") with `application`'s
// loader of the browser plugin. Whoever composes the run calls it once, with
// the application object it made.
void install(tk::Application &application);

// The loader of the browser plugin of the application object that serves;
// null when there is none.
tk::PluginLoader *loader();

// Begins loading the plugin from the plugin directory in the background, so
// that the next View > Web Browser finds it done; what it loaded stays for
// later. Does nothing without an application object.
void preload();

// Has the libraries the host steps need mapped in the background, and their
// part that needs no GUI thread done there: on X11 the shared OpenGL context
// itself is made there, where the platform allows contexts off the GUI
// thread (no step runs, nothing of the plugin is mapped). Does nothing
// without an application object.
void mapAhead();

// Hands `window` what opens its browser windows (the plugin, loaded by the
// first one and kept for the run), has what the host steps need mapped when
// the window says a browser window may be wanted soon
// (frmMain::browserIntentBegins), and the plugin preloaded each time it says
// one may be wanted next (frmMain::browserIntent).
void attach(frmMain &window);

// Makes Qt's global shared OpenGL context, which the web engine renders
// through, unless it is there already (one the preload's worker made is
// given to the application object): the "SharedOpenGLContext" step.
void ensureSharedOpenGLContext();

} // namespace browserhost
