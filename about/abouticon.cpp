// SPDX-License-Identifier: MIT
#include "abouticon.h"

#include <QList>
#include <QString>

#include <climits>

namespace about {

namespace {

// The 16-colour palette; the picture uses no colour outside it.
const QList<QRgb> &vgaPalette() {
    // Built once, on the first call. A colour's position here becomes its pixel value in the
    // indexed picture, so reordering entries changes the stored indices.
    static const QList<QRgb> colours{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return colours;
}

} // namespace

// Each pixel of the icon in the palette colour nearest to it; a pixel that is
// more than half transparent is left out, and one at the edge of what is left
// is outlined in black, as the box's picture always was.
QImage AboutIcon(qreal dpr) {
    const int side = qMax(1, qRound(32 * dpr));
    const QImage icon = QImage(QStringLiteral(":/about/programicon.png"))
                            .convertToFormat(QImage::Format_ARGB32)
                            .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QList<QRgb> &palette = vgaPalette();
    auto nearest = [&palette](QRgb c) {
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < palette.size(); ++i) {
            const int r = qRed(c) - qRed(palette[i]);
            const int g = qGreen(c) - qGreen(palette[i]);
            const int b = qBlue(c) - qBlue(palette[i]);
            const int d = r * r + g * g + b * b;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    constexpr int kTransparent = 16;
    QList<QRgb> table = palette;
    table.append(qRgba(0, 0, 0, 0));
    QImage indexed(side, side, QImage::Format_Indexed8);
    indexed.setColorTable(table);
    indexed.fill(kTransparent);
    for (int y = 0; y < side && !icon.isNull(); ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb c = icon.pixel(x, y);
            if (qAlpha(c) >= 128)
                indexed.setPixel(x, y, nearest(c));
        }
    }
    const QImage filled = indexed.copy();
    auto clear = [&filled, side](int x, int y) {
        return x < 0 || y < 0 || x >= side || y >= side || filled.pixelIndex(x, y) == kTransparent;
    };
    const int rim = qMax(1, qRound(dpr));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (clear(x, y))
                continue;
            bool edge = false;
            for (int d = 1; d <= rim && !edge; ++d)
                edge = clear(x - d, y) || clear(x + d, y) || clear(x, y - d) || clear(x, y + d);
            if (edge)
                indexed.setPixel(x, y, 0);
        }
    }
    indexed.setDevicePixelRatio(dpr);
    return indexed;
}

} // namespace about
