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

// Hands `window` what opens its browser windows (the plugin, loaded by the
// first one and kept for the run), and has the plugin preloaded each time the
// window says a browser window may be wanted (frmMain::browserIntent).
void attach(frmMain &window);

// Makes Qt's global shared OpenGL context, which the web engine renders
// through, unless it is there already: the "SharedOpenGLContext" step.
void ensureSharedOpenGLContext();

} // namespace browserhost
