// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace tk {

// A picture drawn for a device pixel ratio: at 1 the designed image, at any
// other ratio the same picture in that many device pixels per logical pixel,
// with the ratio set on the image.
using Drawing = std::function<QImage(qreal dpr)>;

// The device pixels that `logical` pixels cover at `dpr` (whole pixels, at
// least one).
LUMIVAR_CORE_EXPORT QSize DeviceSize(QSize logical, qreal dpr);

// A picture of `logical` size painted by `paint` in logical pixels, without
// antialiasing, on `fill`, for `dpr`. At 1 it is painted as it always was,
// pixel for pixel; at other ratios the painter is scaled, so that its edges
// stay as hard as at 1 and its lines cover the device pixels of the logical
// pixels they cover at 1.
LUMIVAR_CORE_EXPORT QImage DrawnAt(QSize logical, qreal dpr, QImage::Format format, QColor fill,
                                   const std::function<void(QPainter &)> &paint);

// A raster picture for `dpr`: every device pixel takes the colour of the
// picture pixel it lies in (nearest neighbour), so no edge is softened; at 1
// the image itself.
LUMIVAR_CORE_EXPORT QImage NearestAt(const QImage &image, qreal dpr);

// The light grey the program's toolbar pictures are drawn on: the colour an
// image list makes transparent unless it is given another.
inline constexpr QColor kMaskColor(192, 192, 192);

// How an icon shows its picture: as drawn, or turned left to right (an arrow
// that points back, in a bar laid out right to left).
enum class Facing { AsDrawn, Mirrored };

// Pictures for a toolbar, addressed by key or by 1-based number. Pixels of the
// mask colour become transparent when a picture is added.
class LUMIVAR_CORE_EXPORT ImageList {
public:
    explicit ImageList(QColor maskColor = kMaskColor);

    QColor MaskColor() const { return mMask; }
    // A picture of fixed pixels: at other ratios its pixels are repeated.
    void Add(const QString &key, const QImage &image);
    // A picture drawn anew for every device pixel ratio it is shown at.
    void Add(const QString &key, const Drawing &drawing);
    int Count() const { return static_cast<int>(mImages.size()); }
    // A key or number that names no picture gives a null pixmap. With an ink
    // other than black, what the picture draws in black is drawn in that ink;
    // with a face, the picture is drawn for that face (see Themed). The
    // pixmap is drawn for `dpr` and carries it.
    QPixmap Picture(const QString &key, QColor ink = Qt::black, QColor face = QColor(),
                    qreal dpr = 1.0) const;
    QPixmap Picture(int index, QColor ink = Qt::black, QColor face = QColor(),
                    qreal dpr = 1.0) const;
    // The same picture as an icon whose pixmaps are drawn for the ratio each
    // is asked at (a null icon for a key or number that names none), turned
    // left to right where `facing` says so. The icon keeps what it needs: it
    // outlives the list.
    QIcon Icon(const QString &key, QColor ink = Qt::black, QColor face = QColor(),
               Facing facing = Facing::AsDrawn) const;
    QIcon Icon(int index, QColor ink = Qt::black, QColor face = QColor(),
               Facing facing = Facing::AsDrawn) const;
    QString Key(int index) const;

    // Replaces every pixel of the mask colour by a transparent one.
    static QImage masked(const QImage &image, QColor mask);

private:
    struct Entry {
        QString key;
        Drawing drawing;
        QSize size;     // logical
        QPixmap pixmap; // masked, at 1x
    };
    const Entry *find(const QString &key) const;
    const Entry *find(int index) const;
    QPixmap picture(const Entry *entry, QColor ink, QColor face, qreal dpr) const;
    QIcon icon(const Entry *entry, QColor ink, QColor face, Facing facing) const;

    QColor mMask;
    QList<Entry> mImages;
};

// The colour in which a drawing shows what it draws in black, on `background`,
// in a palette whose text on that background is `text`: black where black
// stands out more from the background than the text colour does (every light
// palette), the text colour otherwise (dark and high-contrast palettes).
LUMIVAR_CORE_EXPORT QColor InkOn(QColor background, QColor text);
// The same for a palette's background role and the text role that goes with it
// (Window and WindowText, Button and ButtonText).
LUMIVAR_CORE_EXPORT QColor Ink(const QPalette &palette, QPalette::ColorRole background,
                               QPalette::ColorRole text);
// Relative luminance (0 black .. 1 white) of an sRGB colour.
LUMIVAR_CORE_EXPORT double RelativeLuminance(QColor colour);
// Every opaque black pixel of `image` in `ink`; the image as it is for black.
LUMIVAR_CORE_EXPORT QImage Inked(const QImage &image, QColor ink);

// The contrast the accessibility guidelines ask of the parts of a picture or
// a line against what they lie on (WCAG 2 non-text contrast), and the
// contrast a drawing aims for when it has to be redrawn for a face: a little
// more, so that it holds on a pressed button's slightly different face too.
inline constexpr double kLineContrast = 3.0;
inline constexpr double kDrawnContrast = 3.5;
// The contrast ratio of two colours (1 to 21).
LUMIVAR_CORE_EXPORT double ContrastRatio(QColor a, QColor b);
// The least blend of `from` towards `towards`, in steps of a twentieth of the
// way, that stands out from `against` by `contrast`; `towards` itself where
// no blend short of it does.
LUMIVAR_CORE_EXPORT QColor BlendUntilContrast(QColor from, QColor towards, QColor against,
                                              double contrast);

// Whether a palette asks every drawn detail to stand out from its button face:
// a dark face (one on which the text colour stands out more than black), or a
// high-contrast theme (its Dark shade stands out from the face by 3:1). The
// designed pictures and the style's lines are kept on every other palette,
// a light one with soft shades, for which they were made.
LUMIVAR_CORE_EXPORT bool WantsStrongContrast(const QPalette &palette);

// `image` drawn for `face`: its black in `ink` (as Inked), and each other
// opaque pixel that lies on the face (next to a clear pixel or the picture's
// edge) and stands out from it by less than kLineContrast blended towards the
// ink until it stands out by kDrawnContrast. Pixels inside the picture keep
// their colours: they lie on the picture's own parts.
LUMIVAR_CORE_EXPORT QImage Themed(const QImage &image, QColor ink, QColor face);

} // namespace tk
