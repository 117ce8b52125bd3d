// SPDX-License-Identifier: MIT
#include "icons.h"

#include "toolkit/imagelist.h"

#include <QPainter>
#include <QPainterPath>

namespace icons {

namespace {

// Paints small pictures from plain shapes in a shared set of colours. Each drawing function sets
// the pen and brush it uses, so none depends on what was painted before it. picture() passes one
// of them to tk::DrawnAt, which yields the image for a given pixel ratio.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kGrey(128, 128, 128);
const QColor kOlive(128, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kTeal(0, 128, 128);

void page(QPainter &p, QRect r) {
    p.setPen(kBlack);
    p.setBrush(kWhite);
    // An outlined rectangle extends one pixel beyond its width and height, so both shrink by one:
    // QRect(1, 1, 9, 11) paints columns 1 to 9 and rows 1 to 11.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

void back(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlack);
    p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(11, 2), QPoint(11, 14)}));
}

void forward(QPainter &p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlack);
    // The mirror of back(): each x becomes 15 - x, so 3 turns into 12 and 11 into 4.
    p.drawPolygon(QPolygon({QPoint(12, 8), QPoint(4, 2), QPoint(4, 14)}));
}

void cut(QPainter &p) {
    // Two blades crossing above two finger rings.
    p.setPen(QPen(kGrey, 1));
    // Grey goes first, one pixel inside each blade's top, so the black blades stay on top where
    // the lines cross.
    p.drawLine(5, 1, 9, 9);
    p.drawLine(10, 1, 6, 9);
    p.setPen(QPen(kBlack, 1));
    p.drawLine(4, 1, 8, 9);
    p.drawLine(11, 1, 7, 9);
    p.setPen(QPen(kNavy, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(2, 10, 4, 4));
    p.drawEllipse(QRect(9, 10, 4, 4));
}

void copy(QPainter &p) {
    page(p, QRect(1, 1, 9, 11));
    // Painted second to cover the first page's lower right corner.
    page(p, QRect(6, 4, 9, 11));
    p.setPen(kNavy);
    for (int y = 7; y <= 12; y += 2)
        p.drawLine(8, y, 12, y);
}

void paste(QPainter &p) {
    p.setPen(kBlack);
    p.setBrush(kOlive);
    p.drawRect(1, 2, 10, 12);
    p.setBrush(kGrey);
    p.drawRect(4, 1, 4, 2);
    page(p, QRect(6, 5, 9, 10));
    p.setPen(kNavy);
    for (int y = 8; y <= 12; y += 2)
        p.drawLine(8, y, 12, y);
}

void del(QPainter &p) {
    p.setPen(QPen(kBlack, 2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
}

void properties(QPainter &p) {
    page(p, QRect(1, 1, 10, 13));
    p.setPen(kNavy);
    for (int y = 4; y <= 8; y += 2)
        p.drawLine(3, y, 8, y);
    // A pointing hand at the lower right: palm, cuff and the index finger.
    p.setPen(kBlack);
    p.setBrush(kYellow);
    // Palm, finger and cuff share their outlines: the palm spans columns 8 to 13, the finger ends
    // at 8 and the cuff starts at 13.
    p.drawRect(8, 10, 5, 4);
    p.drawRect(5, 10, 3, 1);
    p.setBrush(kBlue);
    p.drawRect(13, 10, 2, 4);
}

void largeIcons(QPainter &p) {
    p.setPen(kBlack);
    p.setBrush(kTeal);
    p.drawRect(1, 1, 5, 5);
    p.drawRect(9, 1, 5, 5);
    p.setPen(kNavy);
    p.drawLine(1, 8, 6, 8);
    p.drawLine(9, 8, 14, 8);
    p.setPen(kBlack);
    p.setBrush(kTeal);
    p.drawRect(1, 10, 5, 3);
    p.drawRect(9, 10, 5, 3);
}

void smallIcons(QPainter &p) {
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            const int x = 1 + col * 8;
            const int y = 2 + row * 5;
            // Set again on each pass, because the caption line below leaves the pen navy.
            p.setPen(kBlack);
            p.setBrush(kTeal);
            p.drawRect(x, y, 2, 2);
            p.setPen(kNavy);
            p.drawLine(x + 4, y + 1, x + 6, y + 1);
        }
    }
}

void list(QPainter &p) {
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 4; ++row) {
            const int x = 1 + col * 8;
            const int y = 1 + row * 4;
            // Without a pen the box fills exactly 2 by 2 pixels; an outline would add a third.
            p.setPen(Qt::NoPen);
            p.setBrush(kTeal);
            p.drawRect(x, y, 2, 2);
            p.setPen(kBlack);
            p.drawLine(x + 3, y + 1, x + 6, y + 1);
        }
    }
}

void details(QPainter &p) {
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawRect(0, 1, 15, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(1, 2, 14, 2);
    p.setPen(kBlack);
    p.drawLine(6, 2, 6, 13);
    p.drawLine(11, 2, 11, 13);
    p.setPen(kNavy);
    // Rows 6, 9 and 12; the dashes stop short of the column lines at 6 and 11.
    for (int y = 6; y <= 12; y += 3) {
        p.drawLine(2, y, 5, y);
        p.drawLine(7, y, 10, y);
        p.drawLine(12, y, 14, y);
    }
}

QImage picture(Drawing drawing, qreal dpr) {
    return tk::DrawnAt(QSize(kSize, kSize), dpr, QImage::Format_RGB32, tk::kMaskColor, drawing);
}

} // namespace icons
