// SPDX-License-Identifier: MIT
#include "imagelist.h"

#include <algorithm>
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

QPixmap inkedPixmap(const QPixmap &pixmap, QColor ink, QColor face) {
    if (face.isValid())
        return QPixmap::fromImage(Themed(pixmap.toImage(), ink, face));
    if (ink.rgb() == qRgb(0, 0, 0))
        return pixmap;
    return QPixmap::fromImage(Inked(pixmap.toImage(), ink));
}

} // namespace

QPixmap ImageList::Picture(const QString &key, QColor ink, QColor face) const {
    for (const Entry &e : mImages) {
        if (e.key == key)
            return inkedPixmap(e.pixmap, ink, face);
    }
    return {};
}

QPixmap ImageList::Picture(int index, QColor ink, QColor face) const {
    if (index < 1 || index > mImages.size())
        return {};
    return inkedPixmap(mImages.at(index - 1).pixmap, ink, face);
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

namespace {

// The lighter of two luminances against the darker, as contrast is measured.
double contrastOf(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

double ContrastRatio(QColor a, QColor b) {
    return contrastOf(RelativeLuminance(a), RelativeLuminance(b));
}

QColor InkOn(QColor background, QColor text) {
    const double ground = RelativeLuminance(background);
    const double ofBlack = contrastOf(0.0, ground);
    const double ofText = contrastOf(RelativeLuminance(text), ground);
    return ofText > ofBlack ? text.toRgb() : QColor(0, 0, 0);
}

bool WantsStrongContrast(const QPalette &palette) {
    const QColor face = palette.color(QPalette::Button);
    if (Ink(palette, QPalette::Button, QPalette::ButtonText).rgb() != qRgb(0, 0, 0))
        return true;
    return ContrastRatio(palette.color(QPalette::Dark), face) >= kLineContrast;
}

QImage Themed(const QImage &image, QColor ink, QColor face) {
    const QImage inked = Inked(image, ink).convertToFormat(QImage::Format_ARGB32);
    QImage out = inked;
    const QRect bounds = inked.rect();
    const auto clear = [&](int x, int y) {
        return !bounds.contains(x, y) || qAlpha(inked.pixel(x, y)) != 255;
    };
    const QColor towards = ink.toRgb();
    for (int y = 0; y < inked.height(); ++y) {
        for (int x = 0; x < inked.width(); ++x) {
            const QRgb pixel = inked.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            if (!clear(x + 1, y) && !clear(x - 1, y) && !clear(x, y + 1) && !clear(x, y - 1))
                continue;
            const QColor colour = QColor::fromRgb(pixel);
            if (ContrastRatio(colour, face) >= kLineContrast)
                continue;
            // The least blend towards the ink that stands out enough; the ink
            // itself stands out most (see InkOn).
            QColor drawn = towards;
            for (int step = 1; step < 20; ++step) {
                const double t = step / 20.0;
                const QColor blend = QColor::fromRgbF(
                    float(colour.redF() + (towards.redF() - colour.redF()) * t),
                    float(colour.greenF() + (towards.greenF() - colour.greenF()) * t),
                    float(colour.blueF() + (towards.blueF() - colour.blueF()) * t));
                if (ContrastRatio(blend, face) >= kDrawnContrast) {
                    drawn = blend;
                    break;
                }
            }
            out.setPixel(x, y, drawn.rgb() | 0xff000000);
        }
    }
    return out;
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
