// SPDX-License-Identifier: MIT
#include "afterpaint.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>

namespace {

// An event filter owned by the menu arms on Show and disarms at the first Paint that finds the
// window exposed, so later repaints queue nothing.
class AfterPaint : public QObject {
public:
    AfterPaint(QMenu *menu, std::function<void()> then)
        : QObject(menu)
        , mThen(std::move(then)) {
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            mArmed = true;
        } else if (event->type() == QEvent::Paint && mArmed && exposed(watched)) {
            mArmed = false;
            // The filter runs before the menu paints, so the call is queued; destroying the menu
            // first drops it.
            QTimer::singleShot(0, this, [this] { mThen(); });
        }
        return false;
    }

private:
    static bool exposed(QObject *menu) {
        QWindow *window = static_cast<QWidget *>(menu)->windowHandle();
        // The handle is null until the widget has a native window.
        return window && window->isExposed();
    }

    std::function<void()> mThen;
    bool mArmed = false;
};

} // namespace

void afterEachShownPaint(QMenu *menu, std::function<void()> then) {
    new AfterPaint(menu, std::move(then));
}
