// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// The plain decisions behind the main window's stored settings.
namespace placement {

// A stored placement value (twips) read as a whole decimal number. Anything
// else - no number, trailing text, infinity, NaN, a size below zero or a value
// no window could have - gives the key's default.
enum class Kind { Position, Size };
float readTwips(const QString &text, float defaultValue, Kind kind);

// The largest outer size a window is given, in pixels: the desktop's (all
// screens together), and never more than the window system holds (X11 sizes
// are 16-bit). A stored size beyond it would open a window the window system
// cuts to another size than the program believes, and whose backing store
// alone takes gigabytes.
constexpr int kLargestWindowPixels = 32767;
QSize largestWindow(const QSize &desktop);

// The value a close stores for a placement (twips): the window's own, brought
// within what readTwips accepts, so that the next start takes it as it is
// (a window the window system made larger than that stays at the limit).
float storableTwips(double twips, Kind kind);

// The decimal text a single-precision number is stored as: plain form, no
// leading blank, no decimal point for whole numbers.
QString formatSingle(float value);

// A window rectangle that lies wholly outside every available screen area is
// moved onto the primary one (the first area), keeping its size.
QRect keepOnScreen(const QRect &window, const QList<QRect> &availableAreas);

} // namespace placement
