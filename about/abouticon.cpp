// SPDX-License-Identifier: MIT
#include "abouticon.h"

#include "toolkit/imagelist.h"

#include <QList>
#include <QPainter>
#include <QtMath>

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

QImage AboutIcon(qreal dpr) {
    // Aliased drawing keeps every pixel in the palette, at every ratio.
    const QImage image =
        tk::DrawnAt(QSize(32, 32), dpr, QImage::Format_ARGB32, Qt::transparent, [](QPainter &p) {
            p.setPen(QPen(QColor(0, 0, 0), 1));
            p.setBrush(QColor(0, 0, 128));
            // Centre 1 + 29 / 2 = 15.5, which the rays and the lamp share.
            p.drawEllipse(1, 1, 29, 29);

            p.setPen(QPen(QColor(255, 255, 255), 2));
            // Eight rays, 45 degrees apart, from radius 8 to 12, inside the disc's 14.5. For i = 2
            // the ray runs from (15.5, 23.5) down to (15.5, 27.5).
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                p.drawLine(QPointF(15.5 + 8 * qCos(a), 15.5 + 8 * qSin(a)),
                           QPointF(15.5 + 12 * qCos(a), 15.5 + 12 * qSin(a)));
            }
            p.setPen(QPen(QColor(128, 128, 0), 1));
            p.setBrush(QColor(255, 255, 0));
            p.drawEllipse(10, 10, 11, 11);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawRect(13, 12, 2, 2);
        });
    // Pixels the disc does not cover stay fully transparent.
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, vgaPalette());
    QList<QRgb> table = vgaPalette();
    table.append(qRgba(0, 0, 0, 0));
    // Must precede the loop: setPixel rejects an index beyond the table, and 16 exists only once
    // the clear entry is appended.
    indexed.setColorTable(table);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is read from the ARGB source, because the conversion gave clear pixels an
            // opaque palette colour too.
            if (qAlpha(image.pixel(x, y)) == 0)
                indexed.setPixel(x, y, 16);
        }
    }
    indexed.setDevicePixelRatio(dpr);
    return indexed;
}

} // namespace about
