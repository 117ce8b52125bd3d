// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QPointer>
#include <QString>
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
// Screen readers read it as a split pane, named by its accessible name, whose
// value is the split position as a share of the width of the area it divides
// (its Left against its parent's width), in percent, within the owner's
// range: "30" where the pane before it (on the left, or on the right in a
// mirrored window) takes 30% of the window.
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

    // The width of the area it divides, in twips: its parent's.
    double areaWidth() const;

    // What screen readers are told, in percent of areaWidth(): the limits
    // and the position between them, said to `resolution` (`decimals`
    // places).
    struct Reading {
        double minimum = 0;
        double maximum = 0;
        double current = 0;
        double resolution = 1;
        int decimals = 0;
    };
    Reading reading() const;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveFocusBack();
    void tellReading();

    std::function<Range()> mRange;
    QPointer<QWidget> mCameFrom;
    double mStart = 0;
    QString mTold; // the position as last told, as said
};

} // namespace tk
