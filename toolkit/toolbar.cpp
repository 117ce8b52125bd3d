// SPDX-License-Identifier: MIT
#include "toolbar.h"

#include "controlerror.h"
#include "imagelist.h"
#include "twips.h"

#include <QActionGroup>
#include <QEvent>
#include <QToolButton>

namespace tk {

static const char kKeyProperty[] = "lumivarKey";
static const char kImageProperty[] = "lumivarImage";

Toolbar::Toolbar(QWidget *parent)
    : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void Toolbar::setImageList(const ImageList *images, QSize iconSize) {
    mImages = images;
    setIconSize(iconSize);
    for (QAction *button : mButtons)
        applyPicture(button);
}

void Toolbar::applyPicture(QAction *button) {
    const QVariant image = button->property(kImageProperty);
    if (!mImages || !image.isValid())
        return;
    const QColor ink = Ink(palette(), QPalette::Button, QPalette::ButtonText);
    const QPixmap picture = image.typeId() == QMetaType::Int
                                ? mImages->Picture(image.toInt(), ink)
                                : mImages->Picture(image.toString(), ink);
    button->setIcon(QIcon(picture));
}

void Toolbar::changeEvent(QEvent *event) {
    QToolBar::changeEvent(event);
    // A new palette (the desktop's theme changed) draws the pictures anew.
    if (event->type() == QEvent::PaletteChange) {
        for (QAction *button : mButtons)
            applyPicture(button);
    }
}

QAction *Toolbar::AddButton(const QString &key, ButtonStyle style, const QString &toolTip,
                            const QVariant &image) {
    if (style == ButtonStyle::Separator)
        return AddSeparator();

    auto *button = new QAction(QString(), this);
    button->setProperty(kKeyProperty, key);
    if (image.isValid())
        button->setProperty(kImageProperty, image);
    applyPicture(button);
    button->setToolTip(toolTip);
    if (style == ButtonStyle::ButtonGroup) {
        if (!mOpenGroup) {
            mOpenGroup = new QActionGroup(this);
            mOpenGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
        button->setCheckable(true);
        mOpenGroup->addAction(button);
    } else {
        mOpenGroup = nullptr;
    }
    connect(button, &QAction::triggered, this, [this, button] { emit ButtonClick(button); });
    addAction(button);
    mButtons.append(button);
    if (QToolButton *w = qobject_cast<QToolButton *>(widgetForAction(button))) {
        w->setAutoRaise(true);
        // The face shows no text; a screen reader says the key, as the tooltip does.
        w->setAccessibleName(key);
    }
    return button;
}

QAction *Toolbar::AddSeparator() {
    mOpenGroup = nullptr;
    QAction *sep = addSeparator();
    mButtons.append(sep);
    return sep;
}

QAction *Toolbar::Buttons(const QString &key) const {
    for (QAction *a : mButtons) {
        if (!a->isSeparator() && Key(a) == key)
            return a;
    }
    throw ControlError(QStringLiteral("Element not found: %1").arg(key));
}

QToolButton *Toolbar::ButtonWidget(const QString &key) const {
    return qobject_cast<QToolButton *>(widgetForAction(Buttons(key)));
}

QString Toolbar::Key(const QAction *button) {
    if (!button)
        throw ControlError(QStringLiteral("Object variable not set"));
    return button->property(kKeyProperty).toString();
}

int Toolbar::Value(const QAction *button) {
    return button && button->isChecked() ? 1 : 0;
}

void Toolbar::SetValue(QAction *button, int value) {
    if (!button)
        throw ControlError(QStringLiteral("Object variable not set"));
    if (value != 0 && value != 1)
        throw ControlError(QStringLiteral("Invalid property value: %1").arg(value));
    if (!button->isCheckable())
        button->setCheckable(true);
    button->setChecked(value == 1);
}

void Toolbar::Refresh() {
    repaint();
}

double Toolbar::Height() const {
    return twips::fromPixelsY(height());
}

} // namespace tk
