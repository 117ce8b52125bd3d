// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QObject>

class QPalette;
class QToolBar;
class QWidget;

namespace tk {

// The colour a toolbar's separators are drawn in on `palette`; invalid where
// the style's own are kept (a palette that does not WantsStrongContrast).
QColor SeparatorColor(const QPalette &palette);

// Draws the separators of a bar as one line of SeparatorColor across the
// bar, where the style would draw its own in shades too close to the face;
// where the colour is invalid the style draws them.
class SeparatorPainter : public QObject {
public:
    // Paints for `bar`, in its palette and orientation; owned by the bar.
    explicit SeparatorPainter(QToolBar *bar);

    // Takes `separator`, the widget of one of the bar's separators.
    void add(QWidget *separator);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolBar *mBar;
};

} // namespace tk
