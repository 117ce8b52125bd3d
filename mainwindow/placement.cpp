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

} // namespace placement
