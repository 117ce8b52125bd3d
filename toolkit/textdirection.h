// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QMenu>
#include <QPushButton>
#include <QString>

#include <optional>

namespace tk {

// The direction a text reads in: that of its first letter of a script with
// one (Latin left to right, Arabic and Hebrew right to left); none for a
// text of digits, blanks and punctuation only.
LUMIVAR_CORE_EXPORT std::optional<Qt::LayoutDirection> TextDirection(const QString &text);

// The text to draw in a line laid out in `layout`: as it is where it reads
// that way or has no direction, else between two marks of its own direction,
// so that the blanks and punctuation at its ends stay where its language puts
// them ("Open..." in a mirrored menu, not "...Open"). For drawing only: the
// control's text, and the name a screen reader gives it, stay as they are.
LUMIVAR_CORE_EXPORT QString InOwnDirection(const QString &text, Qt::LayoutDirection layout);

// A menu whose items' texts are each drawn in their own direction (their
// shortcuts as the style draws them).
class LUMIVAR_CORE_EXPORT Menu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

// A push button whose text is drawn in its own direction.
class LUMIVAR_CORE_EXPORT Button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void initStyleOption(QStyleOptionButton *option) const override;
};

} // namespace tk
