// SPDX-License-Identifier: MIT
#pragma once
// Layout tests run twice over the same rows: left to right, and mirrored as a
// right-to-left language lays windows out. In the mirrored run every control
// stands where the design puts it, mirrored inside its parent: a control at
// Left L and Width W at the parent's width - L - W.

#include "toolkit/twips.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <functional>

namespace lumivar::test {

// The windows made while it lives are laid out in `direction`; after it, the
// direction is Qt's own again (the language's).
class LayoutDirectionScope {
public:
    explicit LayoutDirectionScope(Qt::LayoutDirection direction) {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~LayoutDirectionScope() { QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto); }
    LayoutDirectionScope(const LayoutDirectionScope &) = delete;
    LayoutDirectionScope &operator=(const LayoutDirectionScope &) = delete;
};

// The first column of a table whose rows run in both directions.
inline void addDirectionColumn() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
}

// Adds the rows `rows` makes once left to right and once mirrored; the
// mirrored rows carry " rtl" after their name. `rows` gets the function that
// starts a row by its name.
using RowStart = std::function<QTestData &(const char *name)>;
inline void inBothDirections(const std::function<void(const RowStart &)> &rows) {
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        rows([direction](const char *name) -> QTestData & {
            return QTest::addRow(direction == Qt::RightToLeft ? "%s rtl" : "%s", name) << direction;
        });
    }
}

// The pixel x at which a child of `parent` `width` pixels wide stands when the
// design puts it at `left` twips.
inline int designX(Qt::LayoutDirection direction, const QWidget *parent, double left, int width) {
    const int leading = tk::twips::toPixelsX(left);
    return direction == Qt::RightToLeft ? parent->width() - leading - width : leading;
}

// The same for a control: where `w` stands at `left` twips with its own width.
inline int designX(Qt::LayoutDirection direction, const QWidget *w, double left) {
    return designX(direction, w->parentWidget(), left, w->width());
}

} // namespace lumivar::test
