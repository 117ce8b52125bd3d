// SPDX-License-Identifier: MIT
#include "rovingtabstop.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

namespace tk {

RovingTabStop::RovingTabStop(QToolBar *bar)
    : QObject(bar)
    , mBar(bar) {}

void RovingTabStop::add(QToolButton *button) {
    button->installEventFilter(this);
    if (!mStop) {
        button->setFocusPolicy(Qt::TabFocus);
        mStop = button;
    }
}

QList<QToolButton *> RovingTabStop::reachable() const {
    QList<QToolButton *> buttons;
    const QList<QAction *> actions = mBar->actions();
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        auto *w = qobject_cast<QToolButton *>(mBar->widgetForAction(a));
        if (w && w->isVisible() && w->isEnabled())
            buttons << w;
    }
    return buttons;
}

// The Tab key stops at one button only. The new stop takes the old one's
// place in the window's Tab order, so the bar stays where the window put it.
void RovingTabStop::moveTo(QToolButton *to) {
    if (to == mStop)
        return;
    to->setFocusPolicy(Qt::TabFocus);
    if (mStop) {
        QWidget::setTabOrder(mStop, to);
        mStop->setFocusPolicy(Qt::NoFocus);
    }
    mStop = to;
}

// The keys that move along the bar and press its buttons; false leaves the
// key to the button (Space presses it as Qt's buttons do) and the window.
bool RovingTabStop::keyPress(QToolButton *button, const QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        button->click();
        return true;
    }
    const QList<QToolButton *> buttons = reachable();
    const bool across = mBar->orientation() == Qt::Horizontal;
    const bool mirrored = across && mBar->layoutDirection() == Qt::RightToLeft;
    const Qt::Key back = across ? (mirrored ? Qt::Key_Right : Qt::Key_Left) : Qt::Key_Up;
    const Qt::Key on = across ? (mirrored ? Qt::Key_Left : Qt::Key_Right) : Qt::Key_Down;
    const qsizetype here = buttons.indexOf(button);
    qsizetype to = -1;
    if (key == back)
        to = here > 0 ? here - 1 : here;
    else if (key == on)
        to = here >= 0 && here + 1 < buttons.size() ? here + 1 : here;
    else if (key == Qt::Key_Home)
        to = 0;
    else if (key == Qt::Key_End)
        to = buttons.size() - 1;
    else if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
             key == Qt::Key_Down)
        return true; // across the bar: nowhere to go, and the focus stays in it
    else
        return false;
    if (to < 0 || to >= buttons.size())
        return true;
    QToolButton *target = buttons.at(to);
    if (target != button) {
        moveTo(target);
        target->setFocus(Qt::TabFocusReason);
    }
    return true;
}

// A button keeps the keys that move along the bar, becomes the stop when it
// gets the focus, and shows the focus whenever it has it.
bool RovingTabStop::eventFilter(QObject *watched, QEvent *event) {
    auto *button = static_cast<QToolButton *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(button, static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        moveTo(button);
        break;
    case QEvent::Paint:
        if (button->hasFocus())
            button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        break;
    default:
        break;
    }
    return false;
}

} // namespace tk
