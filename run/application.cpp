// SPDX-License-Identifier: MIT
#include "application.h"

#include "run/pluginloader.h"
#include "toolkit/controlerror.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>

namespace tk {

namespace {

// The innermost application object; each one remembers the one it hides
// (mOuter), so that the chain stays whole whatever order they end in.
Application *gCurrent = nullptr;

} // namespace

Application::Application(platform::HelpEngine::Viewer helpViewer)
    : mHelp(std::move(helpViewer)) {
    mOuter = gCurrent;
    gCurrent = this;
}

Application::~Application() {
    // The main window first: closing it may still look at the other windows.
    deleteMainWindow();
    delete mAboutBox.widget();
    for (Application **link = &gCurrent; *link; link = &(*link)->mOuter) {
        if (*link == this) {
            *link = mOuter;
            break;
        }
    }
}

Application *Application::instance() {
    return gCurrent;
}

void Application::setMainWindow(QWidget *window) {
    if (mMainWindow.widget() == window)
        return;
    deleteMainWindow();
    mMainWindow.set(window);
}

void Application::deleteMainWindow() {
    delete mMainWindow.widget();
}

PluginLoader &Application::plugin(const QString &fileName, const QByteArray &iid) {
    for (const auto &loader : mPlugins) {
        if (loader->fileName() == fileName && loader->iid() == iid)
            return *loader;
    }
    return *mPlugins.emplace_back(std::make_unique<PluginLoader>(fileName, iid));
}

// --- the window list of the one that serves ------------------------------------

namespace Forms {

namespace {
WindowList *windows() {
    Application *application = Application::instance();
    return application ? &application->windows() : nullptr;
}
} // namespace

void Load(QWidget *window) {
    if (WindowList *list = windows())
        list->load(window);
}

void Remove(QWidget *window) {
    if (WindowList *list = windows())
        list->remove(window);
}

int Count() {
    WindowList *list = windows();
    return list ? list->count() : 0;
}

QWidget *At(int index) {
    WindowList *list = windows();
    if (!list)
        throw ControlError(QStringLiteral("Subscript out of range: %1").arg(index));
    return list->at(index);
}

void Unload(int index) {
    At(index);
    windows()->unload(index);
}

bool Contains(const QWidget *window) {
    WindowList *list = windows();
    return list && list->contains(window);
}

} // namespace Forms

// --- the settings store and the help engine of the one that serves ----------------

namespace {

// Without an application object there is no store or help engine to forward
// to: a fault of the program. A debug build stops here; a release build says
// so in one line and goes on without what was asked.
void noApplication(const QString &consequence) {
    const QByteArray line =
        "lumivar: no application object (tk::Application): " + consequence.toLocal8Bit();
#ifndef NDEBUG
    qFatal("%s", line.constData());
#else
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
#endif
}

} // namespace

void SetMainWindow(QWidget *window) {
    if (Application *application = Application::instance()) {
        application->setMainWindow(window);
        return;
    }
    noApplication(QStringLiteral("main window kept by nothing, deleted when it closes"));
    if (!window)
        return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { delete window; });
}

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue) {
    if (Application *application = Application::instance())
        return application->settings().value(appName, section, key, defaultValue);
    noApplication(QStringLiteral("setting %1/%2 not read, its default used").arg(section, key));
    return defaultValue;
}

bool SaveSettings(const QString &appName, const QString &section,
                  const QList<std::pair<QString, QString>> &values) {
    if (Application *application = Application::instance())
        return application->settings().setValues(appName, section, values);
    noApplication(QStringLiteral("settings of section %1 not saved").arg(section));
    return false;
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value) {
    SaveSettings(appName, section, {{key, value}});
}

int WinHelpA(quintptr hWndMain, const char *lpszHelp, quint32 uCommand, quintptr dwData) {
    if (Application *application = Application::instance())
        return application->help().request(hWndMain, lpszHelp, uCommand, dwData);
    noApplication(QStringLiteral("help request not handed on"));
    return 0;
}

} // namespace tk
