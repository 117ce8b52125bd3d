// SPDX-License-Identifier: MIT
#include "toolbaricons.h"

#include "toolkit/imagelist.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

namespace browser::icons {

namespace {

// Drawn without antialiasing: blended edge pixels would not match the mask
// colour and would show as a grey fringe.
QImage draw(qreal dpr, const std::function<void(QPainter &)> &paint) {
    // Format_RGB32 keeps no alpha, so the mask colour alone can mark a pixel as background, and an
    // icon must not paint with it.
    return tk::DrawnAt(QSize(kSize, kSize), dpr, QImage::Format_RGB32, tk::kMaskColor, paint);
}

const QColor kCyan(0, 255, 255);
const QColor kDarkCyan(0, 128, 128);
const QColor kGreen(0, 160, 0);

QImage arrow(bool pointsLeft, qreal dpr) {
    return draw(dpr, [pointsLeft](QPainter &p) {
        // The shape is symmetric about y = 12, so mirroring x alone turns the left arrow into the
        // right one.
        QPolygon shape({{2, 12}, {11, 3}, {11, 8}, {21, 8}, {21, 16}, {11, 16}, {11, 21}});
        if (!pointsLeft) {
            // Maps pixel column 0 to kSize - 1 and back; without the - 1 the right arrow would sit
            // one pixel too far right.
            for (QPoint &pt : shape)
                pt.setX(kSize - 1 - pt.x());
        }
        p.setPen(kDarkCyan);
        p.setBrush(kCyan);
        p.drawPolygon(shape);
    });
}

// Draws a 150 degree arc counter-clockwise from `startDeg` and puts a head at its end. The points
// of `head` are offsets from `tip`, which lies inside the head and is not its point.
void circularArrow(QPainter &p, const QRect &box, int startDeg, QPoint tip, QPolygon head) {
    p.setPen(QPen(kGreen, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock.
    p.drawArc(box, startDeg * 16, 150 * 16);
    // Back to a thin pen, or the two pixel outline would swell the small head.
    p.setPen(kGreen);
    p.setBrush(kGreen);
    head.translate(tip);
    p.drawPolygon(head);
}

} // namespace

QImage back(qreal dpr) {
    return arrow(true, dpr);
}

QImage forward(qreal dpr) {
    return arrow(false, dpr);
}

QImage stop(qreal dpr) {
    return draw(dpr, [](QPainter &p) {
        p.setPen(QColor(128, 0, 0));
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(QRect(2, 2, 20, 20));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(8, 8, 16, 16);
        p.drawLine(16, 8, 8, 16);
    });
}

QImage refresh(qreal dpr) {
    return draw(dpr, [](QPainter &p) {
        // The page, its top right corner folded.
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{3, 1}, {15, 1}, {20, 6}, {20, 22}, {3, 22}}));
        // The outline already has the slanted edge, so this open line only adds the fold's two
        // inner sides.
        p.drawPolyline(QPolygon({{15, 1}, {15, 6}, {20, 6}}));
        // Two arrows chasing each other round the middle of the page.
        const QRect circle(6, 7, 11, 11);
        // This arc runs from 20 to 170 degrees, over the top to the left side, so its head points
        // down. The next runs from 200 to 350, under the bottom to the right, and its head points
        // up. That leaves a 30 degree gap after each.
        circularArrow(p, circle, 20, QPoint(6, 12), QPolygon({{-3, -1}, {3, -1}, {0, 3}}));
        circularArrow(p, circle, 200, QPoint(17, 12), QPolygon({{-3, 1}, {3, 1}, {0, -3}}));
    });
}

QImage home(qreal dpr) {
    return draw(dpr, [](QPainter &p) {
        p.setPen(QColor(96, 0, 0));
        p.setBrush(QColor(200, 40, 40));
        p.drawPolygon(QPolygon({{12, 2}, {23, 12}, {1, 12}})); // roof
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 255, 192));
        // Painted after the roof, so the black top edge covers the middle of the roof's base line.
        p.drawRect(QRect(4, 12, 16, 10)); // walls
        p.setBrush(QColor(128, 64, 0));
        p.drawRect(QRect(10, 15, 4, 7)); // door
        p.setBrush(QColor(0, 128, 255));
        p.drawRect(QRect(15, 14, 3, 3)); // window
    });
}

QImage search(qreal dpr) {
    return draw(dpr, [](QPainter &p) {
        // The globe: ocean, two land masses, a meridian and the equator.
        const QRect globe(1, 1, 15, 15);
        p.setPen(QColor(0, 0, 128));
        p.setBrush(QColor(0, 96, 255));
        p.drawEllipse(globe);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygon({{4, 4}, {8, 3}, {9, 7}, {6, 10}, {3, 8}}));
        p.drawPolygon(QPolygon({{10, 9}, {13, 8}, {14, 12}, {11, 14}}));
        p.setPen(QColor(192, 224, 255));
        // Without this the meridian would be filled green over the ocean. The lens below relies on
        // it too, to let the globe show through.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(5, 1, 7, 15));
        p.drawLine(2, 8, 15, 8);
        // The magnifying glass over it.
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(QRect(8, 8, 9, 9));
        p.setPen(QPen(QColor(96, 48, 0), 3));
        p.drawLine(17, 17, 22, 22);
    });
}

} // namespace browser::icons
