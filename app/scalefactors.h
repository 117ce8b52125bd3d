// SPDX-License-Identifier: MIT
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace scale {

// The scale factors Qt can lay the program's windows out at. Qt multiplies
// every logical coordinate and size by the factor to reach the screen's
// pixels, and an X11 window lives in a signed 16-bit coordinate space (at most
// 32767 pixels a side; Qt cuts larger windows there). The largest factor is
// the one at which a window of 640 x 480 logical pixels, the smallest screen
// desktop programs are laid out for, still fits that space; its backing store
// (32767 x 24575 pixels of 4 bytes) then also stays within the 4 GiB one X11
// shared-memory image can hold. The smallest is the one at which a 16-pixel
// icon still covers a screen pixel; far below it every window rounds to no
// pixels at all, which the X server refuses, and the program would run with
// nothing on the screen.
inline constexpr double kSmallestFactor = 1.0 / 16;
inline constexpr double kLargestFactor = 32767.0 / 640;

// Why Qt could not lay windows out at the scale `value` of the environment
// variable `variable` asks for: QT_SCALE_FACTOR takes one number,
// QT_SCREEN_SCALE_FACTORS a list of "factor" or "screen=factor" entries split
// by semicolons, as Qt reads them. Every factor must be a finite number from
// kSmallestFactor to kLargestFactor. Empty when it can, or when there is no
// value.
QString unusableScaleReason(QLatin1StringView variable, QStringView value);

// Drops from the environment each of Qt's scale variables whose value Qt could
// not lay windows out at, with one line on standard error for each: the
// program then starts at the scale it would have without it. main() calls it
// before the application object exists, which reads them.
void dropUnusableScaleFactors();

} // namespace scale
