// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"
#include "platform/help.h"
#include "platform/settings.h"
#include "run/keptwindow.h"
#include "run/windowlist.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace tk {

class PluginLoader;

// What lives as long as the run: the open windows, the main window, the About
// box, the plugins, the help engine and the settings store. main() makes one
// after the QApplication and destroys it before, so every window goes while Qt
// is still there. A test makes its own; one made while another exists serves
// until it is destroyed, after which the outer one serves again (whatever
// order they end in). This object is the one way to what lives as long as the
// run: the functions below it forward to the one that serves now.
class LUMIVAR_CORE_EXPORT Application {
public:
    // Help requests go to `helpViewer` (a test's, that records them), or to
    // the desktop's viewer without one.
    explicit Application(platform::HelpEngine::Viewer helpViewer = {});
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The application object that serves now, or null when there is none.
    static Application *instance();

    WindowList &windows() { return mWindows; }
    platform::HelpEngine &help() { return mHelp; }
    platform::SettingsStore &settings() { return mSettings; }

    // The main window for the rest of the run. The application object deletes
    // it when it ends, unless it was deleted before; a new one replaces (and
    // deletes) an earlier one. mainWindow<W>() reads it back as its class W:
    // null without one, or when it is no W.
    template <class W> W *mainWindow() const { return mMainWindow.get<W>(); }
    void setMainWindow(QWidget *window);

    // The single About box, read back as its class, or null before its first
    // showing. Its owner window deletes it with itself; whatever is left goes
    // with this object.
    template <class W> W *aboutBox() const { return mAboutBox.get<W>(); }
    void setAboutBox(QWidget *box) { mAboutBox.set(box); }

    // The loader of one plugin, made on the first call for that file and
    // interface and kept, with whatever it loaded, while this object lives.
    PluginLoader &plugin(const QString &fileName, const QByteArray &iid);

private:
    void deleteMainWindow();

    Application *mOuter = nullptr;
    // Made first and so gone last: every window reads and stores through it,
    // the main window's close included.
    platform::SettingsStore mSettings;
    platform::HelpEngine mHelp;
    std::vector<std::unique_ptr<PluginLoader>> mPlugins;
    WindowList mWindows;
    KeptWindow mMainWindow;
    KeptWindow mAboutBox;
};

// The window list of the application object that serves now. Without one
// there are no windows: Load keeps nothing and Count is 0.
namespace Forms {

LUMIVAR_CORE_EXPORT void Load(QWidget *window);
LUMIVAR_CORE_EXPORT void Remove(QWidget *window);
LUMIVAR_CORE_EXPORT int Count();
LUMIVAR_CORE_EXPORT QWidget *At(int index);
LUMIVAR_CORE_EXPORT void Unload(int index);
LUMIVAR_CORE_EXPORT bool Contains(const QWidget *window);

} // namespace Forms

// The main window of the application object that serves now
// (Application::setMainWindow), which deletes it when it ends. Without an
// application object nothing keeps it: that is a fault of the program, as for
// the calls below. In a release build the window then deletes itself when it
// is closed, or when the QApplication's event loop ends.
LUMIVAR_CORE_EXPORT void SetMainWindow(QWidget *window);

// The settings store and the help engine of the application object that
// serves now (see platform::SettingsStore and platform::HelpEngine for what
// they do). Without an application object there is neither: that is a fault
// of the program, which a debug build stops at with an assertion; a release
// build writes one line on standard error, and the call reads nothing (the
// default is returned), stores nothing or hands no request on.
LUMIVAR_CORE_EXPORT QString GetSetting(const QString &appName, const QString &section,
                                       const QString &key, const QString &defaultValue);
LUMIVAR_CORE_EXPORT void SaveSetting(const QString &appName, const QString &section,
                                     const QString &key, const QString &value);
// Several texts of one section in one store; returns whether the file was written.
LUMIVAR_CORE_EXPORT bool SaveSettings(const QString &appName, const QString &section,
                                      const QList<std::pair<QString, QString>> &values);
// Returns nonzero when the request was handed on.
LUMIVAR_CORE_EXPORT int WinHelpA(quintptr hWndMain, const char *lpszHelp, quint32 uCommand,
                                 quintptr dwData);

} // namespace tk
