// SPDX-License-Identifier: MIT
#include "imagelist.h"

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

QPixmap ImageList::Picture(const QString &key) const {
    for (const Entry &e : mImages) {
        if (e.key == key)
            return e.pixmap;
    }
    return {};
}

QPixmap ImageList::Picture(int index) const {
    if (index < 1 || index > mImages.size())
        return {};
    return mImages.at(index - 1).pixmap;
}

QString ImageList::Key(int index) const {
    if (index < 1 || index > mImages.size())
        return {};
    return mImages.at(index - 1).key;
}

} // namespace tk
