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
    explicit AccessibleSplitterHandle(SplitterHandle *handle)
        : QAccessibleWidget(handle, QAccessible::Separator) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(reading().current);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // F8 reaches it, although neither Tab nor a click gives it the focus.
        s.focusable = true;
        s.focused = handle()->hasFocus();
        return s;
    }

    QVariant currentValue() const override { return reading().current; }
    void setCurrentValue(const QVariant &value) override {
        bool ok = false;
        const double twips = value.toDouble(&ok);
        if (ok && std::isfinite(twips))
            handle()->RequestMove(twips);
    }
    QVariant maximumValue() const override { return reading().maximum; }
    QVariant minimumValue() const override { return reading().minimum; }
    QVariant minimumStepSize() const override { return SplitterHandle::kStep; }

private:
    SplitterHandle *handle() const { return static_cast<SplitterHandle *>(widget()); }

    // What a screen reader is told: whole twips, the position inside the
    // limits it is told. The handle stands on whole pixels, so its position
    // in twips is fractional and may lie a fraction of a pixel past a limit.
    struct Reading {
        int minimum;
        int maximum;
        int current;
    };
    Reading reading() const {
        const SplitterHandle::Range range = handle()->range();
        const int minimum = int(std::ceil(range.minimum));
        const int maximum = std::max(minimum, int(std::floor(range.maximum)));
        const int current =
            int(std::clamp(std::lround(handle()->Position()), long(minimum), long(maximum)));
        return {minimum, maximum, current};
    }
};

} // namespace

SplitterHandle::SplitterHandle(QWidget *parent)
    : QWidget(parent) {
    // Neither Tab nor a click stops here: a click starts a drag.
    setFocusPolicy(Qt::NoFocus);
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    f8->setContext(Qt::WindowShortcut);
    connect(f8, &QShortcut::activated, this, &SplitterHandle::TakeFocus);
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

void SplitterHandle::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, Position());
        QAccessible::updateAccessibility(&change);
    }
}

QAccessibleInterface *SplitterHandle::accessibleInterface(SplitterHandle *handle) {
    return new AccessibleSplitterHandle(handle);
}

} // namespace tk
