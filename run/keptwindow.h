// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

#include <any>
#include <type_traits>

namespace tk {

// A window kept as a pointer to its own class, a class the toolkit does not
// know (the program's main window): whoever knows the class reads it back as
// that class, and null once the window is deleted.
class KeptWindow {
public:
    // The window, when it is kept as a W; null otherwise.
    template <class W> W *get() const {
        const auto *kept = std::any_cast<QPointer<W>>(&mKept);
        return kept ? kept->data() : nullptr;
    }
    template <class W> void set(W *window) {
        static_assert(std::is_base_of_v<QWidget, W>, "a kept window is a widget");
        mKept = QPointer<W>(window);
        mWidget = [](const std::any &kept) -> QWidget * {
            return std::any_cast<const QPointer<W> &>(kept).data();
        };
    }
    // The same window as a widget, for what every window has.
    QWidget *widget() const { return mWidget ? mWidget(mKept) : nullptr; }

private:
    std::any mKept; // QPointer<W>
    QWidget *(*mWidget)(const std::any &) = nullptr;
};

} // namespace tk
