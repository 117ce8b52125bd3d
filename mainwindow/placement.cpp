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

int readViewMode(const QString &text) {
    // Leading blanks, a sign, digits, an optional fraction and exponent: the
    // longest prefix that reads as a number.
    const QString s = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto digit = [&](qsizetype k) {
        return k < n && s.at(k).isDigit() && s.at(k).unicode() < 128;
    };
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype startDigits = i;
    while (digit(i))
        ++i;
    bool any = i > startDigits;
    if (i < n && s.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (digit(j))
            ++j;
        if (j > i + 1 || any) {
            any = any || j > i + 1;
            i = j;
        }
    }
    if (!any)
        return 0;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        const qsizetype expDigits = j;
        while (digit(j))
            ++j;
        if (j > expDigits)
            i = j;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(s.left(i), &ok);
    if (!ok || !std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v); // the default rounding mode: half to even
    if (r < 0 || r > 3)
        return 0;
    return static_cast<int>(r);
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
