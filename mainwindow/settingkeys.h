// SPDX-License-Identifier: MIT
#pragma once

#include "placement.h"

// What the main window keeps between runs, in one place: the section of the
// settings file, and each key with its default. Keys and section are the
// file's own words, never translated.
namespace settingkeys {

inline constexpr const char *kSection = "Settings";

// A placement value, in screen twips.
struct Placement {
    const char *key;
    float defaultTwips;
    placement::Kind kind;
};

inline constexpr Placement kLeft{"MainLeft", 1000, placement::Kind::Position};
inline constexpr Placement kTop{"MainTop", 1000, placement::Kind::Position};
inline constexpr Placement kWidth{"MainWidth", 6500, placement::Kind::Size};
inline constexpr Placement kHeight{"MainHeight", 6500, placement::Kind::Size};

// The list pane's view mode, as viewmodes::readStored reads it.
struct Text {
    const char *key;
    const char *defaultText;
};

inline constexpr Text kViewMode{"ViewMode", "0"};

} // namespace settingkeys
