// SPDX-License-Identifier: MIT
#include "application.h"

#include "accessibility.h"

#include "platform/nesting.h"

namespace tk {

namespace {
// The innermost application object; each one remembers the one it hides.
Application *gCurrent = nullptr;
} // namespace

Application::Application() {
    platform::enterChain(gCurrent, this, &Application::mOuter);
    // Before any window exists, so that screen readers read every one of them
    // with the toolkit's own interfaces.
    installAccessibility();
}

Application::~Application() {
    // The main window first: closing it may still look at the other windows.
    delete mMainWindow.data();
    delete mAboutBox.data();
    platform::leaveChain(gCurrent, this, &Application::mOuter);
}

Application *Application::instance() {
    return gCurrent;
}

void Application::setMainWindow(QWidget *window) {
    if (mMainWindow == window)
        return;
    delete mMainWindow.data();
    mMainWindow = window;
}

PluginLoader &Application::plugin(const QString &fileName, const QByteArray &iid) {
    for (const auto &loader : mPlugins) {
        if (loader->fileName() == fileName && loader->iid() == iid)
            return *loader;
    }
    return *mPlugins.emplace_back(std::make_unique<PluginLoader>(fileName, iid));
}

} // namespace tk
