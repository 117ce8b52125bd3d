// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QRect>
#include <Qt>

class QFont;
class QPushButton;
class QString;
class QWidget;

namespace tk {

// What a text takes where `widget` draws it into `area` with `flags` (as
// QPainter::drawText takes them) in `direction`: the box the text is laid out
// in united with its ink. Measured by drawing it, since that is what shows:
// an access key's underline splits the shaping of an Arabic word, which is
// then wider than the font's metrics say, and a glyph may reach beyond its
// advance.
LUMIVAR_CORE_EXPORT QRect DrawnTextRect(const QWidget *widget, const QFont &font,
                                        Qt::LayoutDirection direction, const QRect &area, int flags,
                                        const QString &text);

// Widens a command button whose caption, as its style draws it, does not fit
// its width; its trailing edge stays where it is (the button grows towards
// its Left). Returns the growth in pixels (0: it fitted).
LUMIVAR_CORE_EXPORT int FitCaption(QPushButton *button);

} // namespace tk
