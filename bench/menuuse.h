// SPDX-License-Identifier: MIT
#pragma once

// Choosing an item from a menu bar the way a person does, through the window
// system's own input path (so that Qt's shortcuts, menu bar and menus act as
// they do for real input): the menu opened by a click on its title or by its
// Alt key, the pointer on the item a while later, then the click on it or its
// access key. And the time a window's caption first shows a text.

#include "benchutil.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>

namespace bench {

// Monotonic nanoseconds, for stamps taken in handlers.
inline qint64 nowNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

// Notes when any top-level window's caption first reads `text`.
class CaptionWatch : public QObject {
public:
    explicit CaptionWatch(QString text)
        : mText(std::move(text)) {
        qApp->installEventFilter(this);
    }
    ~CaptionWatch() override { qApp->removeEventFilter(this); }
    // nowNs() when it was seen, 0 before.
    qint64 seenNs = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!seenNs && e->type() == QEvent::WindowTitleChange && o->isWidgetType() &&
            static_cast<QWidget *>(o)->isWindow() &&
            static_cast<QWidget *>(o)->windowTitle() == mText)
            seenNs = nowNs();
        return false;
    }

private:
    QString mText;
};

// Notes when one window's caption first reads `text`.
class CaptionOf : public QObject {
public:
    CaptionOf(QWidget *window, QString text)
        : mWindow(window)
        , mText(std::move(text)) {
        if (window->windowTitle() == mText)
            seenNs = nowNs();
        window->installEventFilter(this);
    }
    ~CaptionOf() override {
        if (mWindow)
            mWindow->removeEventFilter(this);
    }
    qint64 seenNs = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!seenNs && o == mWindow && e->type() == QEvent::WindowTitleChange &&
            mWindow->windowTitle() == mText)
            seenNs = nowNs();
        return false;
    }

private:
    QPointer<QWidget> mWindow;
    QString mText;
};

inline void mouse(QWidget *w, QPoint at, QEvent::Type type, Qt::MouseButtons buttons) {
    QWindow *window = w->window()->windowHandle();
    const QPointF local = w->mapTo(w->window(), at);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, local, window->mapToGlobal(local), buttons, Qt::LeftButton, type);
}

inline void key(QWidget *w, int k, Qt::KeyboardModifiers mods, const QString &text) {
    QWindow *window = w->window()->windowHandle();
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyPress, k, mods, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyRelease, k, mods, text);
}

// Opens `menu` of `bar` by a click on its title (or Alt and its access key),
// rests the pointer on `item`, and `pauseMs` after the menu opened clicks the
// item (or presses its access key). `atClick` runs just before the click or
// key reaches the program, with the time the opening took until the menu was
// on the screen and the longest time the event loop did not run while the
// menu was open (ms). Returns false when the menu did not open.
inline bool chooseFromMenu(QMenuBar *bar, QMenu *menu, QAction *item, bool keys, int pauseMs,
                           const std::function<void(double, double)> &atClick) {
    QWidget *top = bar->window();
    top->activateWindow();
    spinUntil([top] { return top->isActiveWindow(); }, 5000);
    // The menu is on the screen with its first paint while it is exposed:
    // Qt flushes what it painted in the same pass. What runs after the paint
    // (the program's own reaction to the menu) is not part of the opening.
    struct FirstPaint : QObject {
        qint64 ns = 0;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (!ns && e->type() == QEvent::Paint &&
                static_cast<QWidget *>(o)->windowHandle()->isExposed())
                ns = nowNs();
            return false;
        }
    } painted;
    menu->installEventFilter(&painted);
    const qint64 opened = nowNs();
    if (keys) {
        key(top, Qt::Key_V, Qt::AltModifier, QStringLiteral("v"));
    } else {
        const QPoint title = bar->actionGeometry(menu->menuAction()).center();
        mouse(bar, title, QEvent::MouseMove, Qt::NoButton);
        mouse(bar, title, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(bar, title, QEvent::MouseButtonRelease, Qt::NoButton);
    }
    if (!spinUntil([&] { return painted.ns != 0; }, 10000))
        return false;
    menu->removeEventFilter(&painted);
    const double openMs = (painted.ns - opened) / 1e6;
    const QPoint on = menu->actionGeometry(item).center();
    if (!keys)
        mouse(menu, on, QEvent::MouseMove, Qt::NoButton);
    // From the paint on: what the program does once its menu is up counts.
    qint64 last = painted.ns;
    qint64 longest = 0;
    spinUntil(
        [&] {
            const qint64 now = nowNs();
            longest = std::max(longest, now - last);
            last = now;
            return (now - opened) / 1e6 >= pauseMs;
        },
        pauseMs + 10000);
    atClick(openMs, longest / 1e6);
    if (keys) {
        // The item's access key (W in "&Web Browser") chooses it.
        key(menu, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    } else {
        mouse(menu, on, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(menu, on, QEvent::MouseButtonRelease, Qt::NoButton);
    }
    return true;
}

} // namespace bench
