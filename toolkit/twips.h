// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

class QWidget;

// All window geometry is kept in twips (1/1440 inch). This is the one place
// that converts to and from the toolkit's pixels, at the screen's logical DPI.
namespace tk::twips {

constexpr double kPerInch = 1440.0;

LUMIVAR_CORE_EXPORT int toPixels(double twips, double dpi);
LUMIVAR_CORE_EXPORT double fromPixels(int pixels, double dpi);

LUMIVAR_CORE_EXPORT double dpiX();
LUMIVAR_CORE_EXPORT double dpiY();

inline int toPixelsX(double t) {
    return toPixels(t, dpiX());
}
inline int toPixelsY(double t) {
    return toPixels(t, dpiY());
}
inline double fromPixelsX(int px) {
    return fromPixels(px, dpiX());
}
inline double fromPixelsY(int px) {
    return fromPixels(px, dpiY());
}

} // namespace tk::twips

namespace tk {

// Geometry of a child control in twips of its parent's client coordinates.
// A read gives the widget's own (whole-pixel) value; a negative width or
// height is refused with ControlError and leaves the widget as it was.
LUMIVAR_CORE_EXPORT double Left(const QWidget *w);
LUMIVAR_CORE_EXPORT double Top(const QWidget *w);
LUMIVAR_CORE_EXPORT double Width(const QWidget *w);
LUMIVAR_CORE_EXPORT double Height(const QWidget *w);
LUMIVAR_CORE_EXPORT void SetLeft(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void SetTop(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void SetWidth(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void SetHeight(QWidget *w, double twips);
LUMIVAR_CORE_EXPORT void Move(QWidget *w, double left, double top, double width, double height);

// Refuses a position no window or control could have (not finite, or absurdly far).
LUMIVAR_CORE_EXPORT void CheckPosition(double twips);

} // namespace tk
