// SPDX-License-Identifier: MIT
#include "twips.h"

#include "controlerror.h"
#include "leadingoffsets.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRawFont>
#include <QScreen>
#include <QWidget>

#include <algorithm>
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

namespace {

// The forms were laid out with DejaVu Sans at 9 pt on a 96 DPI screen. What
// the factor compares a font with is that font's design: the advance of the
// Latin letters (65813 of its 2048 units to the em) and its line as drawn
// (14 pixels at 9 pt and 96 DPI), both growing with a logical inch.
const QString kWidthSample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr double kLayoutSampleEms = 65813.0 / 2048.0;
constexpr double kLayoutLinePixels = 14.0;
constexpr double kLayoutDpi = 96.0;

// A paint device that is only a resolution: fonts measured for it are
// measured as a screen of that DPI draws them.
class Resolution : public QPaintDevice {
public:
    explicit Resolution(double dpi)
        : mDpi(static_cast<int>(std::lround(dpi))) {}
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return mDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    int mDpi;
};

// The advance of the sample in the font's own design, in ems: the family's
// width whatever its size and hinting.
double sampleEms(const QFont &font) {
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.unitsPerEm() <= 0)
        return kLayoutSampleEms;
    raw.setPixelSize(raw.unitsPerEm());
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(
        raw.glyphIndexesForString(kWidthSample), QRawFont::UseDesignMetrics);
    double units = 0;
    for (const QPointF &advance : advances)
        units += advance.x();
    return units > 0 ? units / raw.unitsPerEm() : kLayoutSampleEms;
}

double measuredFactor(const QFont &font, double dpi) {
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0 && dpi > 0)
        points = font.pixelSize() * 72.0 / dpi;
    if (!(points > 0) || !(dpi > 0))
        return 1.0;
    // The font's width: its size against the layout font's, times how much
    // wider than that font's letters its own are, em for em.
    const double width = points / kLayoutFontPoints * sampleEms(font) / kLayoutSampleEms;
    // Its line as a screen of this DPI draws it, rounded as text is laid out.
    const Resolution resolution(dpi);
    const QFontMetrics metrics(font, &resolution);
    const double line = std::max(metrics.height(), metrics.lineSpacing()) /
                        (kLayoutLinePixels * resolution.logicalDpiY() / kLayoutDpi);
    return std::max({1.0, width, line});
}

} // namespace

double fontFactor(const QFont &font, double dpi) {
    // Kept for the last font asked about: the conversions ask at every call.
    thread_local struct {
        QString key;
        double dpi = 0;
        double factor = 1.0;
    } last;
    const QString key = font.key();
    if (dpi != last.dpi || key != last.key) {
        last.factor = measuredFactor(font, dpi);
        last.key = key;
        last.dpi = dpi;
    }
    return last.factor;
}

// Computed from the font at every call rather than kept: it follows a font
// the desktop changes while the program runs.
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
    const double factor = fontFactor();
    if (factor == 1.0)
        return points;
    // Grown in whole pixels no larger than the form grew: a font drawn at a
    // pixel size rounded up would outgrow the room its form gives it.
    const double dpi = dpiY();
    return std::floor(points * factor * dpi / 72.0) * 72.0 / dpi;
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
