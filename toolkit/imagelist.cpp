// SPDX-License-Identifier: MIT
#include "imagelist.h"

#include <cmath>

namespace tk {

ImageList::ImageList(QColor maskColor)
    : mMask(maskColor) {}

QImage ImageList::masked(const QImage &image, QColor mask) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = mask.rgb() & 0x00ffffff;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0x00ffffff) == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return out;
}

void ImageList::Add(const QString &key, const QImage &image) {
    mImages.append({key, QPixmap::fromImage(masked(image, mMask))});
}

namespace {

QPixmap inkedPixmap(const QPixmap &pixmap, QColor ink) {
    if (ink.rgb() == qRgb(0, 0, 0))
        return pixmap;
    return QPixmap::fromImage(Inked(pixmap.toImage(), ink));
}

} // namespace

QPixmap ImageList::Picture(const QString &key, QColor ink) const {
    for (const Entry &e : mImages) {
        if (e.key == key)
            return inkedPixmap(e.pixmap, ink);
    }
    return {};
}

QPixmap ImageList::Picture(int index, QColor ink) const {
    if (index < 1 || index > mImages.size())
        return {};
    return inkedPixmap(mImages.at(index - 1).pixmap, ink);
}

QString ImageList::Key(int index) const {
    if (index < 1 || index > mImages.size())
        return {};
    return mImages.at(index - 1).key;
}

double RelativeLuminance(QColor colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

QColor InkOn(QColor background, QColor text) {
    // The lighter of two colours against the darker, as contrast is measured.
    auto contrast = [](double a, double b) {
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    };
    const double ground = RelativeLuminance(background);
    const double ofBlack = contrast(0.0, ground);
    const double ofText = contrast(RelativeLuminance(text), ground);
    return ofText > ofBlack ? text.toRgb() : QColor(0, 0, 0);
}

QColor Ink(const QPalette &palette, QPalette::ColorRole background, QPalette::ColorRole text) {
    return InkOn(palette.color(background), palette.color(text));
}

QImage Inked(const QImage &image, QColor ink) {
    if (ink.rgb() == qRgb(0, 0, 0))
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb replacement = ink.rgb() | 0xff000000;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] == qRgba(0, 0, 0, 255))
                line[x] = replacement;
        }
    }
    return out;
}

} // namespace tk
