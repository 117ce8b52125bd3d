// SPDX-License-Identifier: MIT
#include "forms.h"

#include "controlerror.h"

#include <QList>
#include <QPointer>

namespace tk::Forms {

namespace {
// Holds the loaded windows in one list for the whole process, as guarded pointers that turn null
// when a window is destroyed. Count() and At() prune those first, so positions count live windows
// only.
QList<QPointer<QWidget>> &list() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void prune() {
    list().removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
}
} // namespace

void Load(QWidget *window) {
    if (!window || Contains(window))
        return;
    list().append(window);
    // A window may load again after it was unloaded; watch its end once.
    if (!window->property("lumivarFormsWatched").toBool()) {
        window->setProperty("lumivarFormsWatched", true);
        // Qt clears guarded pointers before it emits destroyed, so prune() already finds this
        // window's entry null.
        QObject::connect(window, &QObject::destroyed, [] { prune(); });
    }
}

void Remove(QWidget *window) {
    list().removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w == window; });
}

int Count() {
    prune();
    return static_cast<int>(list().size());
}

QWidget *At(int index) {
    prune();
    if (index < 0 || index >= list().size())
        throw ControlError(QStringLiteral("Subscript out of range: %1").arg(index));
    return list().at(index);
}

void Unload(int index) {
    QWidget *window = At(index);
    // A window may refuse to close and then stays listed. Remove() only compares the pointer and
    // never follows it.
    if (window->close())
        Remove(window);
}

bool Contains(const QWidget *window) {
    for (const auto &w : std::as_const(list())) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace tk::Forms
