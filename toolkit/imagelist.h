// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

namespace tk {

// Pictures for a toolbar, addressed by key or by 1-based number. Pixels of the
// mask colour become transparent when a picture is added.
class LUMIVAR_CORE_EXPORT ImageList {
public:
    explicit ImageList(QColor maskColor = QColor(192, 192, 192));

    QColor MaskColor() const { return mMask; }
    void Add(const QString &key, const QImage &image);
    int Count() const { return static_cast<int>(mImages.size()); }
    // A key or number that names no picture gives a null pixmap.
    QPixmap Picture(const QString &key) const;
    QPixmap Picture(int index) const;
    QString Key(int index) const;

    // Replaces every pixel of the mask colour by a transparent one.
    static QImage masked(const QImage &image, QColor mask);

private:
    struct Entry {
        QString key;
        QPixmap pixmap;
    };
    QColor mMask;
    QList<Entry> mImages;
};

} // namespace tk
