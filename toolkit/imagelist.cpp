// SPDX-License-Identifier: MIT
#include "imagelist.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tk {

// Turns toolbar pictures into pixmaps and icons that stay sharp at fractional device pixel ratios
// and readable on dark or high-contrast button faces. Each picture is held as a function from
// ratio to image, and the list calls it once at ratio 1 to learn the logical size and build a
// masked pixmap. For other ratios, and inside icons, the function runs again and its result is
// masked, then inked, and themed when a face is given. The colour functions further down choose
// the ink and decide how far a weak outline pixel has to move towards it.
ImageList::ImageList(QColor maskColor)
    : mMask(maskColor) {}

QImage ImageList::masked(const QImage &image, QColor mask) {
    // ARGB32 gives each pixel one 32-bit QRgb, which the scan line cast below relies on. The
    // conversion may share data with the caller's image, but the non-const scanLine() detaches
    // first, so the caller's pixels stay as they were.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = mask.rgb() & 0x00ffffff;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is left out of the comparison: with a mask of 192, 192, 192 a pixel matches on
            // 0xc0c0c0 whatever its opacity.
            if ((line[x] & 0x00ffffff) == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return out;
}

QSize DeviceSize(QSize logical, qreal dpr) {
    // A hair below a whole pixel is that pixel: 24 x 1.75 is 42, not 43.
    const auto device = [dpr](int length) {
        // A partly covered pixel counts as a whole one: 17 x 1.25 is 21.25 and gives 22. The lower
        // bound turns a length of 0 into 1.
        return std::max(1, int(std::ceil(length * dpr - 1e-6)));
    };
    return QSize(device(logical.width()), device(logical.height()));
}

QImage DrawnAt(QSize logical, qreal dpr, QImage::Format format, QColor fill,
               const std::function<void(QPainter &)> &paint) {
    const bool designed = dpr == 1.0;
    QImage image(designed ? logical : DeviceSize(logical, dpr), format);
    image.fill(fill);
    {
        // The inner scope ends the painter before the image is given its ratio and returned.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (!designed) {
            // Unscaled, a one-pixel line at x covers the pixel from x to x + 1;
            // scaled, it is centred on its coordinate. Half a logical pixel
            // puts it back on the pixels it covers at 1.
            p.scale(dpr, dpr);
            // Applied after the scale, the shift is in logical units: at ratio 2 a one-pixel line
            // at x = 3 is centred on 3.5 and covers device pixels 6 and 7.
            p.translate(0.5, 0.5);
        }
        paint(p);
    }
    // Set only after painting. QPainter scales by its device's ratio on its own, so setting it
    // earlier would apply the ratio twice.
    image.setDevicePixelRatio(dpr);
    return image;
}

QImage NearestAt(const QImage &image, qreal dpr) {
    if (dpr == 1.0 || image.isNull())
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const QSize size = DeviceSize(source.size(), dpr);
    QImage out(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Sampling is done at the centre of the device pixel. The clamp matters when the size was
        // rounded up: 17 rows at 1.25 give 22, and row 21 maps to 21.5 / 1.25 = 17.2, one past the
        // last source row, 16.
        const int sy = std::min(source.height() - 1, int((y + 0.5) / dpr));
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = from[std::min(source.width() - 1, int((x + 0.5) / dpr))];
    }
    out.setDevicePixelRatio(dpr);
    return out;
}

void ImageList::Add(const QString &key, const QImage &image) {
    const QImage designed = image;
    // Wrapping the image in a function lets fixed pictures take the same path as drawn ones. The
    // capture is by value, so the entry doesn't depend on the caller's image.
    Add(key, [designed](qreal dpr) { return NearestAt(designed, dpr); });
}

void ImageList::Add(const QString &key, const Drawing &drawing) {
    // The drawing is called at once, so it must not be empty. Its pixel size at ratio 1 becomes
    // the logical size that icons are measured by.
    const QImage designed = drawing(1.0);
    mImages.append({key, drawing, designed.size(), QPixmap::fromImage(masked(designed, mMask))});
}

namespace {

// What a picture shows for an ink and a face (see ImageList::Picture), from
// its masked pixels at some ratio.
QImage inked(const QImage &image, QColor ink, QColor face) {
    // A face takes precedence, even with black ink, because Themed does the inking itself before
    // it adjusts the outline.
    if (face.isValid())
        return Themed(image, ink, face);
    if (ink.rgb() == qRgb(0, 0, 0))
        return image;
    return Inked(image, ink);
}

QPixmap inkedPixmap(const QPixmap &pixmap, QColor ink, QColor face) {
    // With nothing to change, the stored pixmap is handed back without a round trip through
    // QImage.
    if (!face.isValid() && ink.rgb() == qRgb(0, 0, 0))
        return pixmap;
    return QPixmap::fromImage(inked(pixmap.toImage(), ink, face));
}

// A picture drawn for the ratio of each pixmap asked of it, inked and themed
// as the toolbar asks, and turned left to right when it is to face the other
// way; the other modes are derived from it by the style, as Qt's own icons
// are. Pixmaps are kept per mode and ratio.
class PictureEngine : public QIconEngine {
public:
    PictureEngine(Drawing drawing, QSize logical, QColor mask, QColor ink, QColor face,
                  Facing facing)
        : mDrawing(std::move(drawing))
        , mLogical(logical)
        , mMask(mask)
        , mInk(ink)
        , mFace(face)
        , mFacing(facing) {}

    QIconEngine *clone() const override { return new PictureEngine(*this); }
    QString key() const override { return QStringLiteral("lumivar-picture"); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        // Smaller requests are honoured, but the icon never reports more than its logical size.
        return mLogical.boundedTo(size);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {mLogical}; }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels. A picture is never drawn larger than the
    // ratio asks, nor larger than the size asked.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        qreal dpr = std::max<qreal>(scale, 1.0);
        if (mLogical.width() > 0 && mLogical.height() > 0) {
            // The tighter side decides. A 24 x 24 picture asked for 36 x 36 at scale 2 is drawn at
            // min(2, 1.5, 1.5) = 1.5; asked for 16 x 16 it drops to about 0.67.
            dpr = std::min({dpr, qreal(size.width()) / mLogical.width(),
                            qreal(size.height()) / mLogical.height()});
        }
        // An empty requested size brings the ratio to 0 and ends here with a null pixmap.
        if (dpr <= 0)
            return {};
        // The mode fills the upper half and the ratio in thousandths the lower, so 1.5 is stored
        // as 1500. Size is not needed, as it affects the result only through the ratio; ink, face
        // and facing are fixed for the engine.
        const quint64 cacheKey = (quint64(mode) << 32) | quint64(std::lround(dpr * 1000));
        if (const auto it = mCache.constFind(cacheKey); it != mCache.constEnd())
            return *it;
        QPixmap pm =
            QPixmap::fromImage(inked(ImageList::masked(mDrawing(dpr), mMask), mInk, mFace));
        pm.setDevicePixelRatio(dpr);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            // When the style generates nothing for a mode, the normal picture is kept.
            if (!generated.isNull()) {
                pm = generated;
                pm.setDevicePixelRatio(dpr);
            }
        }
        if (mFacing == Facing::Mirrored) {
            QImage turned = pm.toImage().mirrored(true, false);
            turned.setDevicePixelRatio(pm.devicePixelRatio());
            pm = QPixmap::fromImage(turned);
        }
        mCache.insert(cacheKey, pm);
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // The rectangle is in logical units while scaledPixmap expects device pixels. At ratio 2 a
        // 32 x 32 rectangle asks for 64 x 64; a 24 x 24 picture comes back 48 device pixels wide
        // and is centred at its logical 24.
        const QPixmap pm = scaledPixmap(rect.size() * dpr, mode, state, dpr);
        QRect at(QPoint(), pm.deviceIndependentSize().toSize());
        at.moveCenter(rect.center());
        painter->drawPixmap(at.topLeft(), pm);
    }

private:
    Drawing mDrawing;
    QSize mLogical;
    QColor mMask;
    QColor mInk;
    QColor mFace;
    Facing mFacing;
    QHash<quint64, QPixmap> mCache;
};

} // namespace

const ImageList::Entry *ImageList::find(const QString &key) const {
    // The first match wins, so a later picture added under the same key can be reached only by
    // number. The returned pointer refers into the list and must not be held across an Add.
    for (const Entry &e : mImages) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

const ImageList::Entry *ImageList::find(int index) const {
    if (index < 1 || index > mImages.size())
        return nullptr;
    return &mImages.at(index - 1);
}

QPixmap ImageList::picture(const Entry *entry, QColor ink, QColor face, qreal dpr) const {
    if (!entry)
        return {};
    // Only ratio 1 has a stored pixmap; any other ratio runs the drawing again on each call.
    if (dpr == 1.0)
        return inkedPixmap(entry->pixmap, ink, face);
    QPixmap pm = QPixmap::fromImage(inked(masked(entry->drawing(dpr), mMask), ink, face));
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon ImageList::icon(const Entry *entry, QColor ink, QColor face, Facing facing) const {
    if (!entry)
        return {};
    // QIcon takes ownership of the engine, which holds its own copies of the drawing, size and
    // colours and no pointer to the entry.
    return QIcon(new PictureEngine(entry->drawing, entry->size, mMask, ink, face, facing));
}

QPixmap ImageList::Picture(const QString &key, QColor ink, QColor face, qreal dpr) const {
    return picture(find(key), ink, face, dpr);
}

QPixmap ImageList::Picture(int index, QColor ink, QColor face, qreal dpr) const {
    return picture(find(index), ink, face, dpr);
}

QIcon ImageList::Icon(const QString &key, QColor ink, QColor face, Facing facing) const {
    return icon(find(key), ink, face, facing);
}

QIcon ImageList::Icon(int index, QColor ink, QColor face, Facing facing) const {
    return icon(find(index), ink, face, facing);
}

QString ImageList::Key(int index) const {
    const Entry *entry = find(index);
    return entry ? entry->key : QString();
}

double RelativeLuminance(QColor colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        // Undoes the sRGB transfer curve, since the weights below apply to linear light. Grey 192
        // comes out at about 0.527, not 0.75.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

namespace {

// The lighter of two luminances against the darker, as contrast is measured.
double contrastOf(double a, double b) {
    // The added 0.05 keeps the divisor above zero for black: white against black is 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

double ContrastRatio(QColor a, QColor b) {
    return contrastOf(RelativeLuminance(a), RelativeLuminance(b));
}

QColor BlendUntilContrast(QColor from, QColor towards, QColor against, double contrast) {
    // The last step, the whole way, is `towards` itself.
    constexpr int kSteps = 20;
    const QColor a = from.toRgb();
    const QColor b = towards.toRgb();
    // Starts at one step, so `from` itself is never returned for already having enough contrast;
    // callers test that first. Grey 192 towards black, against grey 192 at 3.5: step 10 gives grey
    // 96 and about 3.46, so step 11, grey 86 at about 4.0, is returned.
    for (int step = 1; step < kSteps; ++step) {
        const double t = double(step) / kSteps;
        const QColor blend = QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                                              float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                              float(a.blueF() + (b.blueF() - a.blueF()) * t));
        if (ContrastRatio(blend, against) >= contrast)
            return blend;
    }
    return towards;
}

QColor InkOn(QColor background, QColor text) {
    const double ground = RelativeLuminance(background);
    const double ofBlack = contrastOf(0.0, ground);
    const double ofText = contrastOf(RelativeLuminance(text), ground);
    // A tie goes to black. On grey 48 black reaches about 1.6 and white about 13, so white text
    // becomes the ink.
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
        // Outside the image counts as clear, so opaque pixels on the border are treated as
        // outline. Partly transparent neighbours count as clear too.
        return !bounds.contains(x, y) || qAlpha(inked.pixel(x, y)) != 255;
    };
    const QColor towards = ink.toRgb();
    for (int y = 0; y < inked.height(); ++y) {
        for (int x = 0; x < inked.width(); ++x) {
            const QRgb pixel = inked.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            // Only the four direct neighbours are asked; a clear pixel touching at a corner does
            // not make this one outline.
            if (!clear(x + 1, y) && !clear(x - 1, y) && !clear(x, y + 1) && !clear(x, y - 1))
                continue;
            const QColor colour = QColor::fromRgb(pixel);
            // The test uses the lower limit and the blend the higher one: a pixel at 3.2 keeps its
            // colour, while one at 2.9 is taken to at least 3.5 where a blend reaches it.
            if (ContrastRatio(colour, face) >= kLineContrast)
                continue;
            // The least blend towards the ink that stands out enough; the ink
            // itself stands out most (see InkOn).
            const QColor drawn = BlendUntilContrast(colour, towards, face, kDrawnContrast);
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
            // The match is exact: near-black shades and partly transparent black keep their
            // colour.
            if (line[x] == qRgba(0, 0, 0, 255))
                line[x] = replacement;
        }
    }
    return out;
}

} // namespace tk
