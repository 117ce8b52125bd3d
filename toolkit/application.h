// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"
#include "platform/help.h"
#include "platform/settings.h"
#include "toolkit/forms.h"
#include "toolkit/pluginloader.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tk {

// What lives as long as the run: the open windows, the main window, the About
// box, the plugins and the services the windows call. main() makes one after the
// QApplication and destroys it before, so every window goes while Qt is still
// there. A test makes its own; one made while another exists serves until it
// is destroyed, after which the outer one serves again.
class LUMIVAR_CORE_EXPORT Application {
public:
    Application();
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
    // deletes) an earlier one.
    QWidget *mainWindow() const { return mMainWindow; }
    void setMainWindow(QWidget *window);

    // The single About box, or null before its first showing. Its owner
    // window deletes it with itself; whatever is left goes with this object.
    QWidget *aboutBox() const { return mAboutBox; }
    void setAboutBox(QWidget *box) { mAboutBox = box; }

    // The loader of one plugin, made on the first call for that file and
    // interface and kept, with whatever it loaded, while this object lives.
    PluginLoader &plugin(const QString &fileName, const QByteArray &iid);

private:
    Application *mOuter = nullptr;
    // Made first and so gone last: every window reads and stores through it,
    // the main window's close included.
    platform::SettingsStore mSettings;
    platform::HelpEngine mHelp;
    std::vector<std::unique_ptr<PluginLoader>> mPlugins;
    WindowList mWindows;
    QPointer<QWidget> mMainWindow;
    QPointer<QWidget> mAboutBox;
};

} // namespace tk
