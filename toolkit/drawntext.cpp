// SPDX-License-Identifier: MIT
#include "drawntext.h"

#include "twips.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace tk {

// A pixel is ink where the glyph covers at least half of it.
constexpr int kInked = 128;

QRect DrawnTextRect(const QWidget *widget, const QFont &font, Qt::LayoutDirection direction,
                    const QRect &area, int flags, const QString &text) {
    if (text.isEmpty())
        return {};
    const QFontMetrics fm(font, widget);
    // Room around the area for all the text may take beyond it.
    const int across = fm.horizontalAdvance(text) + 2 * fm.height();
    const int down = 2 * fm.height();
    const QRect canvas = area.adjusted(-across, -down, across, down);
    // The widget's resolution and pixel ratio, so the font has its size
    // there and its glyphs their pixels.
    const qreal dpr = widget->devicePixelRatioF();
    QImage image((QSizeF(canvas.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(widget->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget->logicalDpiY() / 0.0254));
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QRectF laidOut;
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(-canvas.topLeft());
    painter.drawText(QRectF(area), flags | Qt::TextDontClip, text, &laidOut);
    painter.end();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) < kInked)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    QRect drawn = laidOut.toAlignedRect();
    if (right >= 0) {
        const QRectF ink(left / dpr, top / dpr, (right + 1 - left) / dpr, (bottom + 1 - top) / dpr);
        drawn |= ink.translated(canvas.topLeft()).toAlignedRect();
    }
    return drawn;
}

int FitCaption(QPushButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features =
        button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    const QRect area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!button->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, button))
        flags |= Qt::TextHideMnemonic;
    const QRect drawn = DrawnTextRect(button, button->font(), button->layoutDirection(), area,
                                      flags, button->text());
    if (drawn.width() <= area.width())
        return 0;
    // A caption that does not fit gets as much room again on each side as
    // the style's margin, as the style's own size hint leaves it.
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const int needed = drawn.width() + 2 * margin - area.width();
    const int before = button->width();
    const double right = Left(button) + Width(button);
    const double width = twips::fromPixelsX(before + needed);
    Move(button, right - width, Top(button), width, Height(button));
    return button->width() - before;
}

} // namespace tk
