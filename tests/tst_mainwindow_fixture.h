// SPDX-License-Identifier: MIT
#pragma once
// What the main-window tests share: the settings store of the test's HOME, the
// whole-pixel twips a widget reads back, and a fixture that opens one main
// window and waits until its placement has settled.

#include "testmain.h"

#include "mainwindow/framesettle.h"
#include "mainwindow/frmmain.h"
#include "platform/settings.h"
#include "run/application.h"
#include "toolkit/twips.h"
#include "toolkit/x11.h"

#include <QAbstractNativeEventFilter>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace mainwindow_test {

using namespace tk::twips;

// A value in twips as a widget holds it: rounded to whole pixels.
inline double tw(double twips) {
    return fromPixelsX(toPixelsX(twips));
}
inline double twY(double twips) {
    return fromPixelsY(toPixelsY(twips));
}
inline double px() {
    return tk::twips::kPerInch / dpiX();
}

inline QString settingsPath() {
    return platform::settingsFilePath(QStringLiteral("Lumivar"));
}

inline void writeSettings(const QList<QPair<QString, QString>> &values) {
    QSettings s(settingsPath(), QSettings::IniFormat);
    s.clear();
    for (const auto &v : values)
        s.setValue(QStringLiteral("Settings/") + v.first, v.second);
    s.sync();
}

// What QSettings reads for the key, from a copy of a name of its own: QSettings
// trusts a file it has read while its size and time stay the same, and a store
// of the same size within one tick of the file system's clock keeps both.
inline QString stored(const char *key) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    QFile::copy(settingsPath(), copy);
    QSettings s(copy, QSettings::IniFormat);
    return s.value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
}

// Waits until the X window manager has answered every request this program
// has made of it so far, and what its answers did has reached the widgets.
// The manager handles what it is sent in one queue, in order: once it has
// answered a request made now, it has answered the earlier ones, and the X
// server has sent what they did first. The request made now asks for the
// frame of a window of the test's own that is never shown
// (_NET_REQUEST_FRAME_EXTENTS; the manager answers a window it does not
// manage yet by setting its _NET_FRAME_EXTENTS). Without a manager that
// offers the request (or without X) there is no one to wait for. False when
// no answer came in time.
inline bool windowManagerAnswered(int timeoutMs = 15000) {
    xcb_connection_t *c = tk::x11::connection();
    if (!c)
        return true;
    const xcb_atom_t request = tk::x11::atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    bool offered = false;
    xcb_get_property_reply_t *supported = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, tk::x11::rootWindow(c), tk::x11::atom(c, "_NET_SUPPORTED"),
                         XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    if (supported) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported));
        const int count = xcb_get_property_value_length(supported) / int(sizeof(xcb_atom_t));
        offered = std::find(atoms, atoms + count, request) != atoms + count;
        std::free(supported);
    }
    if (!offered)
        return true;
    struct PropertyChange : QAbstractNativeEventFilter {
        xcb_window_t window = XCB_WINDOW_NONE;
        xcb_atom_t property = XCB_ATOM_NONE;
        bool seen = false;
        bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
            if (type != "xcb_generic_event_t")
                return false;
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            seen = seen || (change->window == window && change->atom == property);
            return false;
        }
    } change;
    QWidget probe;
    change.window = static_cast<xcb_window_t>(probe.winId());
    change.property = tk::x11::atom(c, "_NET_FRAME_EXTENTS");
    qApp->installNativeEventFilter(&change);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = change.window;
    message.type = request;
    xcb_send_event(c, 0, tk::x11::rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    const bool answered = QTest::qWaitFor([&] { return change.seen; }, timeoutMs);
    qApp->removeNativeEventFilter(&change);
    // The geometry the events before it carried reaches the widget.
    QCoreApplication::processEvents();
    return answered;
}

} // namespace mainwindow_test

// Opens the main window as the program does (Load, then Show) and waits until
// a window manager has placed it; closes every window after each test.
class MainWindowFixture : public QObject {
protected:
    static bool placementPending(const frmMain *w) { return w->mSettle->pending(); }

    // A fresh settings file and a fresh owner of the run, with its own store,
    // as a new run has: what a store keeps (the parsed file, the failures it
    // has reported) does not reach from one test into the next.
    void clearStore() {
        QFile::remove(mainwindow_test::settingsPath());
        mOwner.emplace();
    }

    void closeWindows() {
        if (mWindow) {
            mWindow->hide();
            tk::Forms::Remove(mWindow.get());
            mWindow.reset();
        }
        while (tk::Forms::Count() > 0) {
            QWidget *w = tk::Forms::At(0);
            tk::Forms::Remove(w);
            delete w;
        }
    }

    frmMain *open(bool show = true) {
        mWindow = std::make_unique<frmMain>();
        mWindow->Load();
        if (show) {
            mWindow->Show();
            if (!QTest::qWaitForWindowExposed(mWindow.get()))
                qWarning("main window not exposed");
            // Under a window manager the placement settles after the first expose.
            if (!QTest::qWaitFor([&] { return !placementPending(mWindow.get()); }, 15000))
                qWarning("placement not settled");
            // A window manager may still answer earlier requests.
            if (!mainwindow_test::windowManagerAnswered())
                qWarning("the window manager did not answer");
        }
        return mWindow.get();
    }

    // Before the window: the owner's store outlives whatever the window stores.
    std::optional<tk::Application> mOwner;
    std::unique_ptr<frmMain> mWindow;
};
