// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>

class QAction;

namespace tk {
class Toolbar;
}

// The list pane's view modes as the main window offers them, in one place:
// the list view's modes 0 to 3 (tk::ListView::Mode), the toolbar button that
// stands for each, and the mode as the settings keep it.
namespace viewmodes {

inline constexpr int kCount = 4;

// The toolbar button key of each mode, in mode order: large icons, small
// icons, list, details. The keys stay as they are; the buttons' tips are
// their translations.
inline constexpr const char *kButtonKeys[kCount] = {
    //: A view button's tip; the English text is also the button's key, which stays.
    QT_TRANSLATE_NOOP("frmMain", "View Large Icons"),
    //: A view button's tip; the English text is also the button's key, which stays.
    QT_TRANSLATE_NOOP("frmMain", "View Small Icons"),
    //: A view button's tip; the English text is also the button's key, which stays.
    QT_TRANSLATE_NOOP("frmMain", "View List"),
    //: A view button's tip; the English text is also the button's key, which stays.
    QT_TRANSLATE_NOOP("frmMain", "View Details")};

// The stored "ViewMode" text read leniently: the number at the start of the
// text (0 when there is none), rounded half to even; a result outside 0 to 3
// gives 0.
int readStored(const QString &text);

// The toolbar's four view buttons, kept as the objects they are: a click
// gives its mode by the button itself, a mode its button without a lookup.
class Buttons {
public:
    // Keeps the four view buttons of `bar`, which has a button of each key.
    void take(const tk::Toolbar *bar);

    // The button of `mode`; throws ControlError for a mode outside 0 to 3.
    QAction *button(int mode) const;
    // The mode `button` stands for, or -1 when it is not a view button.
    int modeOf(const QAction *button) const;

private:
    std::array<QAction *, kCount> mButtons{};
};

} // namespace viewmodes
