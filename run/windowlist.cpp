// SPDX-License-Identifier: MIT
#include "windowlist.h"

#include "toolkit/controlerror.h"
#include "toolkit/frameanswer.h"

namespace tk {

// A destroyed window leaves the list through its QPointer going null; the
// list drops such entries before it counts or indexes.
void WindowList::prune() {
    mWindows.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
}

void WindowList::load(QWidget *window) {
    if (!window || contains(window))
        return;
    prune();
    mWindows.append(window);
}

void WindowList::remove(const QWidget *window) {
    mWindows.removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w == window; });
}

int WindowList::count() {
    prune();
    return static_cast<int>(mWindows.size());
}

QWidget *WindowList::at(int index) {
    prune();
    if (index < 0 || index >= mWindows.size())
        throw ControlError(QStringLiteral("Subscript out of range: %1").arg(index));
    return mWindows.at(index);
}

void WindowList::unload(int index) {
    const QPointer<QWidget> window = at(index);
    // On Wayland the window's last frame is answered before it goes.
    WaitForLastFrameAnswered(window);
    if (window && window->close())
        remove(window);
}

bool WindowList::contains(const QWidget *window) const {
    if (!window)
        return false;
    for (const auto &w : mWindows) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace tk
