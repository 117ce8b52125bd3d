// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QToolBar;
class QToolButton;

namespace tk {

// A bar's one stop in the window's Tab order, which moves with the focus
// along the bar's buttons: Tab reaches one of them (the first, until another
// has had the focus), Left and Right (Up and Down on an upright bar) and Home
// and End move along the buttons that are shown and enabled, and Enter
// presses the focused one as a click does (Space presses it as Qt's buttons
// do). A button shows the focus whenever it has it: it only gets it by
// keyboard or by a screen reader, and some styles draw the focus only after
// a key has moved it.
class RovingTabStop : public QObject {
public:
    // Walks the buttons of `bar` in its order; owned by the bar.
    explicit RovingTabStop(QToolBar *bar);

    // Takes `button`, one of the bar's, into the walk; the first becomes the stop.
    void add(QToolButton *button);
    // The button the Tab key stops at.
    QToolButton *current() const { return mStop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The buttons a key can move to, in the bar's order.
    QList<QToolButton *> reachable() const;
    bool keyPress(QToolButton *button, const QKeyEvent *event);
    void moveTo(QToolButton *to);

    QToolBar *mBar;
    QPointer<QToolButton> mStop;
};

} // namespace tk
