// SPDX-License-Identifier: MIT
#include "scalefactors.h"

#include "commandline.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>
#include <cstdio>

namespace scale {

namespace {

bool usable(QStringView number) {
    // As Qt reads it: the C locale's notation, blanks around it allowed. Qt
    // also takes "inf", and numbers far beyond any screen.
    bool ok = false;
    const double factor = number.toDouble(&ok);
    return ok && std::isfinite(factor) && factor >= kSmallestFactor && factor <= kLargestFactor;
}

} // namespace

QString unusableScaleReason(QLatin1StringView variable, QStringView value) {
    if (value.isEmpty())
        return {};
    bool fits = true;
    if (variable == QLatin1StringView("QT_SCREEN_SCALE_FACTORS")) {
        for (QStringView entry : value.split(u';')) {
            // An empty entry (a list that ends in a semicolon) names no screen.
            if (entry.trimmed().isEmpty())
                continue;
            fits = fits && usable(entry.mid(entry.lastIndexOf(u'=') + 1));
        }
    } else {
        fits = usable(value);
    }
    if (fits)
        return {};
    return QStringLiteral("%1=%2 is not a scale Qt can lay windows out at (each factor a number "
                          "from %3 to %4)")
        .arg(variable, cli::printableArgument(value), QString::number(kSmallestFactor),
             QString::number(kLargestFactor));
}

void dropUnusableScaleFactors() {
    for (const char *variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        const QString reason =
            unusableScaleReason(QLatin1StringView(variable), qEnvironmentVariable(variable));
        if (reason.isEmpty())
            continue;
        qunsetenv(variable);
        std::fprintf(stderr, "%s: %s; it is ignored\n", cli::kCommandName,
                     reason.toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

} // namespace scale
