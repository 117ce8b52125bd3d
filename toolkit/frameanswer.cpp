// SPDX-License-Identifier: MIT
#include "frameanswer.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tk {

void WaitForLastFrameAnswered(QWidget *widget) {
    QWindow *window = widget ? widget->windowHandle() : nullptr;
    if (!window || !window->isVisible() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    struct Watch : QObject {
        QEventLoop loop;
        bool painted = false;
        QWindow *window = nullptr;
        bool eventFilter(QObject *object, QEvent *event) override {
            if (object == window && event->type() == QEvent::UpdateRequest) {
                // Taken here: the window would draw itself again in it, and
                // commit a new frame.
                loop.quit();
                return true;
            }
            // An answer that came late (Qt counts the window as unexposed
            // while it waits too long for one) exposes the window again once
            // it has been taken.
            if (object == window && event->type() == QEvent::Expose && window->isExposed())
                loop.quit();
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    watch.window = window;
    window->installEventFilter(&watch);
    widget->installEventFilter(&watch);
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(&watch);
    // The first update may be one Qt had ready from an answer taken while
    // the GUI thread was busy, with a later frame outstanding; the second one
    // asked for after it comes only once no answer is outstanding.
    // A window closed or deleted meanwhile has nothing left to wait for.
    const QPointer<QWindow> alive = window;
    const QDeadlineTimer deadline(kFrameAnswerBoundMs);
    for (int updates = 0; alive && alive->isVisible() && (updates < 2 || watch.painted);) {
        watch.painted = false;
        window->requestUpdate();
        QTimer::singleShot(deadline.remainingTime(), &watch.loop, &QEventLoop::quit);
        watch.loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (deadline.hasExpired())
            break;
        ++updates;
    }
}

} // namespace tk
