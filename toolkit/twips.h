// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

class QFont;
class QWidget;

// All window geometry is kept in twips (1/1440 inch). This is the one place
// that converts to and from the toolkit's pixels.
//
// A window's own twips (its design size and everything inside it) follow the
// application font: a twip is the screen's logical inch / 1440 times the font
// factor, so that every form grows with its text, as a larger logical inch
// makes it grow where the layout comes from. Where a window stands on the
// screen (its stored placement, the place it opens at) is in screen twips, the
// screen's logical inch alone, so that a stored placement keeps its meaning
// whatever the font.
namespace tk::twips {

constexpr double kPerInch = 1440.0;

// The size of the font the forms were laid out for: Qt's default font, in
// DejaVu Sans.
constexpr double kLayoutFontPoints = 9.0;

LUMIVAR_CORE_EXPORT int toPixels(double twips, double dpi);
LUMIVAR_CORE_EXPORT double fromPixels(int pixels, double dpi);

// How much larger the font's text is than the text the forms were laid out
// for, on a screen of `dpi`: the larger of its width (its size, times the
// width of its letters against the layout font's, em for em) and its line as
// drawn against the layout font's line, so that a family narrower and taller
// than the layout font still gets the height its lines need. Never below 1,
// so that a smaller font leaves every form as designed.
LUMIVAR_CORE_EXPORT double fontFactor(const QFont &font, double dpi);
// The factor of the application font, as it is now.
LUMIVAR_CORE_EXPORT double fontFactor();

// The screen's logical DPI.
LUMIVAR_CORE_EXPORT double dpiX();
LUMIVAR_CORE_EXPORT double dpiY();

// A window's own twips.
LUMIVAR_CORE_EXPORT int toPixelsX(double t);
LUMIVAR_CORE_EXPORT int toPixelsY(double t);
LUMIVAR_CORE_EXPORT double fromPixelsX(int px);
LUMIVAR_CORE_EXPORT double fromPixelsY(int px);

// Screen twips.
inline int screenToPixelsX(double t) {
    return toPixels(t, dpiX());
}
inline int screenToPixelsY(double t) {
    return toPixels(t, dpiY());
}
inline double screenFromPixelsX(int px) {
    return fromPixels(px, dpiX());
}
inline double screenFromPixelsY(int px) {
    return fromPixels(px, dpiY());
}

// A font size in points of a window's own (the splash's fixed fonts): it
// grows with the form, as its twips do, to the whole pixel at or below.
LUMIVAR_CORE_EXPORT double toFormPoints(double points);

} // namespace tk::twips

namespace tk {

// Geometry of a child control in twips of its parent's client coordinates.
// A read gives the widget's own (whole-pixel) value; a negative width or
// height is refused with ControlError and leaves the widget as it was.
//
// In a parent laid out right to left (a right-to-left language, or Qt's
// -reverse) the client coordinates are mirrored as a whole: a control at Left
// L and Width W stands at the parent's width - L - W in pixels, and keeps that
// place when the parent's width or its own changes, and when it is put into
// another parent. Left reads back L: the windows' layouts stay as designed
// and only the pixels mirror.
LUMIVAR_CORE_EXPORT double Left(const QWidget *w);
LUMIVAR_CORE_EXPORT double Top(const QWidget *w);
LUMIVAR_CORE_EXPORT double Width(const QWidget *w);
LUMIVAR_CORE_EXPORT double Height(const QWidget *w);
LUMIVAR_CORE_EXPORT void SetLeft(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void SetTop(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void SetWidth(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void SetHeight(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void Move(QWidget *w, double left, double top, double width, double height);

// Whether the child's client coordinates are mirrored (its parent lays out
// right to left).
LUMIVAR_CORE_EXPORT bool IsMirrored(const QWidget *w);
// A pointer's x in the widget's own pixels (as a mouse event gives it) as
// twips from the widget's Left edge: in a mirrored widget, from its right
// edge, so the design's arithmetic follows the pointer the user sees.
LUMIVAR_CORE_EXPORT double PointerX(const QWidget *w, double x);

// Refuses a position no window or control could have (not finite, or absurdly far).
LUMIVAR_CORE_EXPORT void CheckPosition(double twips);

} // namespace tk
