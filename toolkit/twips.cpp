// SPDX-License-Identifier: MIT
#include "twips.h"

#include "controlerror.h"
#include "leadingoffsets.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tk::twips {

int toPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kPerInch));
}

double fromPixels(int pixels, double dpi) {
    return pixels * kPerInch / dpi;
}

static QScreen *screen() {
    return QGuiApplication::primaryScreen();
}

double dpiX() {
    const QScreen *s = screen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY() {
    const QScreen *s = screen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

double fontFactor(const QFont &font, double dpi) {
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0 && dpi > 0)
        points = font.pixelSize() * 72.0 / dpi;
    if (!(points > kLayoutFontPoints))
        return 1.0;
    return points / kLayoutFontPoints;
}

// Computed from the font at every call rather than kept: it is cheap, and it
// follows a font the desktop changes while the program runs.
double fontFactor() {
    return fontFactor(QGuiApplication::font(), dpiY());
}

int toPixelsX(double t) {
    return toPixels(t, dpiX() * fontFactor());
}
int toPixelsY(double t) {
    return toPixels(t, dpiY() * fontFactor());
}
double fromPixelsX(int px) {
    return fromPixels(px, dpiX() * fontFactor());
}
double fromPixelsY(int px) {
    return fromPixels(px, dpiY() * fontFactor());
}

double toFormPoints(double points) {
    return points * fontFactor();
}

} // namespace tk::twips

namespace tk {

using namespace twips;
using leading::mirrored;
using leading::offsetOf;
using leading::visualX;

static void checkSize(double twips, const char *what) {
    if (!(twips >= 0) || !std::isfinite(twips))
        throw ControlError(
            QStringLiteral("Invalid property value: %1 %2").arg(QLatin1String(what)).arg(twips));
}

void CheckPosition(double twips) {
    if (!std::isfinite(twips) || std::fabs(twips) > 1e9)
        throw ControlError(QStringLiteral("Invalid property value: position %1").arg(twips));
}

bool IsMirrored(const QWidget *w) {
    return mirrored(w);
}

double PointerX(const QWidget *w, double x) {
    const int px = static_cast<int>(std::lround(x));
    return fromPixelsX(mirrored(w) ? w->width() - 1 - px : px);
}

double Left(const QWidget *w) {
    return fromPixelsX(offsetOf(w));
}
double Top(const QWidget *w) {
    return fromPixelsY(w->y());
}
double Width(const QWidget *w) {
    return fromPixelsX(w->width());
}
double Height(const QWidget *w) {
    return fromPixelsY(w->height());
}

void SetLeft(QWidget *w, double twips) {
    CheckPosition(twips);
    const int offset = toPixelsX(twips);
    leading::keep(w, offset);
    w->move(visualX(w, offset, w->width()), w->y());
}

void SetTop(QWidget *w, double twips) {
    CheckPosition(twips);
    w->move(w->x(), toPixelsY(twips));
}

void SetWidth(QWidget *w, double twips) {
    checkSize(twips, "width");
    const int offset = offsetOf(w);
    leading::keep(w, offset);
    const int width = toPixelsX(twips);
    w->setGeometry(visualX(w, offset, width), w->y(), width, w->height());
}

void SetHeight(QWidget *w, double twips) {
    checkSize(twips, "height");
    w->resize(w->width(), toPixelsY(twips));
}

void Move(QWidget *w, double left, double top, double width, double height) {
    CheckPosition(left);
    CheckPosition(top);
    checkSize(width, "width");
    checkSize(height, "height");
    const int offset = toPixelsX(left);
    const int pixels = toPixelsX(width);
    leading::keep(w, offset);
    w->setGeometry(visualX(w, offset, pixels), toPixelsY(top), pixels, toPixelsY(height));
}

} // namespace tk
