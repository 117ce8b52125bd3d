// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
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

// The outer rectangle a window opens at, wholly on one available screen
// area: the one it overlaps most, no larger than that area and moved the
// least way into it; a window on no area goes to the primary one's top-left
// corner (as keepOnScreen puts it). An area that is not a real rectangle (a
// scale factor of 0 or below gives empty and negative screens) holds no
// window; with no real area at all the window stays as asked.
QRect fitOnScreen(const QRect &window, const QList<QRect> &availableAreas);

// Whether a window's outer rectangle (pixels) and the same in twips are a
// placement to store: a real rectangle, of a size a window system holds, on
// a real screen, and twips that are finite numbers with a size above zero.
// Anything else (the geometry an absurd scale factor gives) is no placement
// the next start could open at, and the stored one stays.
bool storablePlacement(const QRect &window, const QRectF &twips, const QList<QRect> &screens);

} // namespace placement
