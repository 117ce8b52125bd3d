// SPDX-License-Identifier: MIT
#include "placement.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace placement {

// Far beyond any real desktop (about 11 metres), yet well inside what the
// toolkit can hold in pixels at any DPI.
constexpr float kLargestTwips = 1.0e6f;

float readTwips(const QString &text, float defaultValue, Kind kind) {
    bool ok = false;
    const float v = QLocale::c().toFloat(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > kLargestTwips)
        return defaultValue;
    if (kind == Kind::Size && v < 0)
        return defaultValue;
    return v;
}

QSize largestWindow(const QSize &desktop) {
    const auto side = [](int px) {
        return px > 0 ? std::min(px, kLargestWindowPixels) : kLargestWindowPixels;
    };
    return {side(desktop.width()), side(desktop.height())};
}

float storableTwips(double twips, Kind kind) {
    const double lowest = kind == Kind::Size ? 0.0 : -double(kLargestTwips);
    if (std::isnan(twips))
        return 0;
    return static_cast<float>(std::clamp(twips, lowest, double(kLargestTwips)));
}

QString formatSingle(float value) {
    if (value == 0)
        return QStringLiteral("0");
    return QLocale::c().toString(static_cast<double>(value), 'g', 7);
}

QRect keepOnScreen(const QRect &window, const QList<QRect> &availableAreas) {
    if (availableAreas.isEmpty())
        return window;
    for (const QRect &area : availableAreas) {
        if (area.intersects(window))
            return window;
    }
    QRect moved = window;
    moved.moveTopLeft(availableAreas.constFirst().topLeft());
    return moved;
}

namespace {

// A rectangle a screen or a window can be: a size above zero, and edges
// inside what a window system's coordinates hold (X11's are 16-bit). The
// geometry an absurd scale factor gives is none (its width may not even fit
// an int).
bool realArea(const QRect &area) {
    const auto inside = [](int v) {
        return v >= -kLargestWindowPixels && v <= kLargestWindowPixels;
    };
    return inside(area.left()) && inside(area.top()) && inside(area.right()) &&
           inside(area.bottom()) && area.right() >= area.left() && area.bottom() >= area.top();
}

} // namespace

QRect fitOnScreen(const QRect &window, const QList<QRect> &availableAreas) {
    QList<QRect> areas;
    for (const QRect &area : availableAreas) {
        if (realArea(area))
            areas.append(area);
    }
    if (areas.isEmpty())
        return window;
    // The area the window overlaps most; the primary one when it is on none.
    const QRect *area = &areas.constFirst();
    qint64 most = 0;
    for (const QRect &a : areas) {
        const QRect common = a.intersected(window);
        const qint64 overlap = qint64(common.width()) * common.height();
        if (overlap > most) {
            most = overlap;
            area = &a;
        }
    }
    QRect fitted(window.topLeft(), QSize(std::clamp(window.width(), 1, area->width()),
                                         std::clamp(window.height(), 1, area->height())));
    if (most == 0)
        return keepOnScreen(fitted, areas);
    fitted.moveLeft(std::clamp(fitted.left(), area->left(), area->right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), area->top(), area->bottom() - fitted.height() + 1));
    return fitted;
}

bool storablePlacement(const QRect &window, const QRectF &twips, const QList<QRect> &screens) {
    const auto finite = [](double v) {
        return std::isfinite(v);
    };
    if (!finite(twips.x()) || !finite(twips.y()) || !finite(twips.width()) ||
        !finite(twips.height()) || !(twips.width() > 0) || !(twips.height() > 0))
        return false;
    if (!realArea(window) || window.width() > kLargestWindowPixels ||
        window.height() > kLargestWindowPixels)
        return false;
    for (const QRect &screen : screens) {
        if (realArea(screen) && screen.intersects(window))
            return true;
    }
    return false;
}

} // namespace placement
