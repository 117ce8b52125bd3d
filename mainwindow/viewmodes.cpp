// SPDX-License-Identifier: MIT
#include "viewmodes.h"

#include "toolkit/controlerror.h"
#include "toolkit/toolbar.h"

#include <QLocale>

#include <cmath>

namespace viewmodes {

// Scans for the longest numeric prefix by hand and converts only that part, so trailing text does
// no harm: "2.5abc" reads as 2.5 and gives mode 2.
int readStored(const QString &text) {
    // Leading blanks, a sign, digits, an optional fraction and exponent: the
    // longest prefix that reads as a number.
    const QString s = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto digit = [&](qsizetype k) {
        // isDigit also accepts digits of other scripts, so the code limit keeps the scan to ASCII.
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
        // A point counts only with a digit on at least one side; a lone "." leaves `any` false and
        // gives 0.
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
        // An exponent without digits is left out as trailing text, so "2e+" still reads as 2.
        if (j > expDigits)
            i = j;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(s.left(i), &ok);
    if (!ok || !std::isfinite(v))
        return 0;
    const double r = std::nearbyint(v); // the default rounding mode: half to even
    // Checked before the cast, because converting a double that int cannot hold is undefined. 3.5
    // rounds to 4 and so gives 0.
    if (r < 0 || r >= kCount)
        return 0;
    return static_cast<int>(r);
}

void Buttons::take(const tk::Toolbar *bar) {
    for (int mode = 0; mode < kCount; ++mode)
        mButtons[mode] = bar->Buttons(QLatin1String(kButtonKeys[mode]));
}

QAction *Buttons::button(int mode) const {
    // Until take() has run the entries are null, so a valid mode throws as well.
    if (mode < 0 || mode >= kCount || !mButtons[mode])
        throw tk::ControlError(QStringLiteral("Invalid view mode: %1").arg(mode));
    return mButtons[mode];
}

int Buttons::modeOf(const QAction *button) const {
    for (int mode = 0; mode < kCount; ++mode) {
        // Without the null test, a null button would match mode 0 before take() has filled the
        // array.
        if (button && mButtons[mode] == button)
            return mode;
    }
    return -1;
}

} // namespace viewmodes
