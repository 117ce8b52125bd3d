// SPDX-License-Identifier: MIT
#include "textdirection.h"

#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>

namespace tk {

std::optional<Qt::LayoutDirection> TextDirection(const QString &text) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return std::nullopt;
}

QString InOwnDirection(const QString &text, Qt::LayoutDirection layout) {
    const std::optional<Qt::LayoutDirection> own = TextDirection(text);
    if (!own || *own == layout)
        return text;
    // A mark of the text's direction at each end: the blanks and punctuation
    // there then lie between two letters of that direction and go with them.
    const QChar mark = *own == Qt::LeftToRight ? QChar(0x200E) : QChar(0x200F);
    return mark + text + mark;
}

void Menu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const {
    QMenu::initStyleOption(option, action);
    // The style draws what follows a tab as the item's shortcut.
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? option->text : option->text.left(tab);
    const QString rest = tab < 0 ? QString() : option->text.mid(tab);
    option->text = InOwnDirection(label, option->direction) + rest;
}

void Button::initStyleOption(QStyleOptionButton *option) const {
    QPushButton::initStyleOption(option);
    option->text = InOwnDirection(option->text, option->direction);
}

} // namespace tk
