// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tk {

// The application's open windows in the order they were loaded. A window is
// added when it loads and leaves the list when it is unloaded or destroyed.
class LUMIVAR_CORE_EXPORT WindowList {
public:
    void load(QWidget *window); // adds it at the end, once
    void remove(const QWidget *window);
    int count();
    QWidget *at(int index); // throws ControlError for an index out of range
    // Closes (unloads) the window at that position; it leaves the list when
    // the close goes ahead.
    void unload(int index);
    bool contains(const QWidget *window) const;

private:
    void prune();

    QList<QPointer<QWidget>> mWindows;
};

} // namespace tk
