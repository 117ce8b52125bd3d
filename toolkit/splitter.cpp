// SPDX-License-Identifier: MIT
#include "splitter.h"

#include "twips.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

class AccessibleSplitterHandle : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // Read as a split pane: screen readers say the name, the role and the
    // value when it takes the focus, and the value after each move. (As a
    // separator they say its role alone after a move, never its value.)
    explicit AccessibleSplitterHandle(SplitterHandle *handle)
        : QAccessibleWidget(handle, QAccessible::Splitter) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const SplitterHandle::Reading r = handle()->reading();
            return QString::number(r.current, 'f', r.decimals);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // F8 reaches it, although neither Tab nor a click gives it the focus.
        s.focusable = true;
        s.focused = handle()->hasFocus();
        return s;
    }

    QVariant currentValue() const override { return handle()->reading().current; }
    void setCurrentValue(const QVariant &value) override {
        bool ok = false;
        const double twips = value.toDouble(&ok) / 100 * handle()->areaWidth();
        if (ok && std::isfinite(twips))
            handle()->RequestMove(twips);
    }
    QVariant maximumValue() const override { return handle()->reading().maximum; }
    QVariant minimumValue() const override { return handle()->reading().minimum; }
    QVariant minimumStepSize() const override { return handle()->reading().resolution; }

private:
    SplitterHandle *handle() const { return static_cast<SplitterHandle *>(widget()); }
};

} // namespace

SplitterHandle::SplitterHandle(QWidget *parent)
    : QWidget(parent) {
    // Neither Tab nor a click stops here: a click starts a drag.
    setFocusPolicy(Qt::NoFocus);
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    f8->setContext(Qt::WindowShortcut);
    connect(f8, &QShortcut::activated, this, &SplitterHandle::TakeFocus);
    if (parent)
        parent->installEventFilter(this);
}

void SplitterHandle::SetRange(std::function<Range()> range) {
    mRange = std::move(range);
}

SplitterHandle::Range SplitterHandle::range() const {
    return mRange ? mRange() : Range{};
}

double SplitterHandle::Position() const {
    return Left(this);
}

void SplitterHandle::RequestMove(double twips) {
    emit MoveRequested(twips);
}

void SplitterHandle::TakeFocus() {
    if (hasFocus())
        return;
    mCameFrom = QApplication::focusWidget();
    if (mCameFrom && mCameFrom->window() != window())
        mCameFrom = nullptr;
    mStart = Position();
    setFocus(Qt::ShortcutFocusReason);
}

void SplitterHandle::giveFocusBack() {
    if (mCameFrom && mCameFrom->isVisible() && mCameFrom->isEnabled())
        mCameFrom->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool SplitterHandle::event(QEvent *event) {
    // Tab would otherwise move on along the focus chain from here.
    if (event->type() == QEvent::KeyPress && hasFocus()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            giveFocusBack();
            return true;
        }
    }
    return QWidget::event(event);
}

void SplitterHandle::keyPressEvent(QKeyEvent *event) {
    const double step = event->modifiers() & Qt::ShiftModifier ? kLargeStep : kStep;
    // The arrows move the divider the way they point on the screen; in a
    // mirrored window the split is measured from the right edge.
    const double rightwards = IsMirrored(this) ? -step : step;
    switch (event->key()) {
    case Qt::Key_Left:
        RequestMove(Position() - rightwards);
        break;
    case Qt::Key_Right:
        RequestMove(Position() + rightwards);
        break;
    case Qt::Key_Home:
        RequestMove(range().minimum);
        break;
    case Qt::Key_End:
        RequestMove(range().maximum);
        break;
    case Qt::Key_Escape:
        RequestMove(mStart);
        giveFocusBack();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        giveFocusBack();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SplitterHandle::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
}

void SplitterHandle::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

// With the focus, the handle shows in the selection colour where it is open
// between the panes.
void SplitterHandle::paintEvent(QPaintEvent *) {
    if (!hasFocus())
        return;
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Highlight));
}

double SplitterHandle::areaWidth() const {
    return parentWidget() ? twips::fromPixelsX(parentWidget()->width()) : 0;
}

// The handle stands on whole pixels, so it may lie a fraction of a pixel past
// a limit: the reading keeps the position inside the limits it tells. Its
// resolution is at most half a key step, so that every step that moves the
// handle changes the position as said at that resolution: a step of 180
// twips is 2.8% of a window 6500 twips wide, said in whole percent.
SplitterHandle::Reading SplitterHandle::reading() const {
    const double width = areaWidth();
    if (!(width > 0))
        return {};
    const double stepPercent = kStep / width * 100;
    const int decimals = std::clamp(int(std::ceil(std::log10(2 / stepPercent))), 0, 3);
    const Range r = range();
    const double minimum = r.minimum / width * 100;
    const double maximum = std::max(minimum, r.maximum / width * 100);
    const double current = std::clamp(Position() / width * 100, minimum, maximum);
    return {minimum, maximum, current, std::pow(10.0, -decimals), decimals};
}

void SplitterHandle::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    tellReading();
}

bool SplitterHandle::eventFilter(QObject *watched, QEvent *event) {
    // The reading is a share of the parent's width: it changes when the
    // window's width does, also where the handle stays.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        tellReading();
    return QWidget::eventFilter(watched, event);
}

// Screen readers learn of a new position from a value change, and say it
// when the handle has the focus; a change too small to be said (a window's
// width a pixel wider) tells nothing.
void SplitterHandle::tellReading() {
    if (!QAccessible::isActive())
        return;
    const Reading r = reading();
    const QString said = QString::number(r.current, 'f', r.decimals);
    if (said == mTold)
        return;
    mTold = said;
    QAccessibleValueChangeEvent change(this, r.current);
    QAccessible::updateAccessibility(&change);
}

QAccessibleInterface *SplitterHandle::accessibleInterface(SplitterHandle *handle) {
    return new AccessibleSplitterHandle(handle);
}

} // namespace tk
