// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The list pane's view modes 0 to 3 and the toolbar button that stands for each.
namespace viewmodes {

inline constexpr const char *kButtonKeys[4] = {"View Large Icons", "View Small Icons", "View List",
                                               "View Details"};

inline QString buttonKey(int mode) {
    return QLatin1String(kButtonKeys[mode]);
}

// The mode a toolbar key stands for, or -1.
inline int modeForKey(const QString &key) {
    for (int mode = 0; mode < 4; ++mode) {
        if (key == QLatin1String(kButtonKeys[mode]))
            return mode;
    }
    return -1;
}

} // namespace viewmodes
