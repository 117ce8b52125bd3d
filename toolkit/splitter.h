// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAccessibleInterface;

namespace tk {

// The handle between two panes. The mouse drags it through its owner's
// handlers; the keyboard moves it as the desktop moves pane dividers: F8 in
// its window gives it the focus; Left and Right move the split a step (with
// Shift a larger one), Home and End to either end; Escape puts the split back
// where it was when the handle took the focus, Enter keeps it, and either
// (or Tab) gives the focus back to where it came from. The handle never moves
// itself: it asks its owner to lay the panes out at a split, and the owner's
// layout decides where the split ends up (and moves the handle there).
//
// Screen readers read it as a separator, named by its accessible name, whose
// value is the split position in twips (its Left) within the owner's range.
class LUMIVAR_CORE_EXPORT SplitterHandle : public QWidget {
    Q_OBJECT
public:
    // The steps of one key press, in twips: an eighth of an inch, and with
    // Shift half an inch.
    static constexpr double kStep = 180;
    static constexpr double kLargeStep = 720;

    struct Range {
        double minimum = 0;
        double maximum = 0;
    };

    explicit SplitterHandle(QWidget *parent = nullptr);

    // Where the owner's layout lets the split go, asked whenever needed (it
    // follows the window's width).
    void SetRange(std::function<Range()> range);
    Range range() const;

    // The split position: the handle's Left, in twips.
    double Position() const;

    // Asks the owner to lay the panes out at `twips` (MoveRequested).
    void RequestMove(double twips);

    // Takes the keyboard focus as F8 does.
    void TakeFocus();

    // Qt's reading of a handle (see installAccessibility()).
    static QAccessibleInterface *accessibleInterface(SplitterHandle *handle);

signals:
    void MoveRequested(double twips);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void giveFocusBack();

    std::function<Range()> mRange;
    QPointer<QWidget> mCameFrom;
    double mStart = 0;
};

} // namespace tk
