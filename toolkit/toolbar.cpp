// SPDX-License-Identifier: MIT
#include "toolbar.h"

#include "controlerror.h"
#include "imagelist.h"
#include "rovingtabstop.h"
#include "toolbarseparator.h"
#include "twips.h"

#include <QActionGroup>
#include <QEvent>
#include <QToolButton>

namespace tk {

// Builds the bar's buttons as actions that carry their key, picture and direction flag as dynamic
// properties, from which lookups and redraws work. Creation stores the properties, draws the
// picture from them, then adds the action to the bar, which makes the widget that the tab stop or
// the separator painter takes in. A new image list, palette or layout direction draws pictures
// again from the same properties. Presses come back through the action's triggered signal and
// leave as ButtonClick.
static const char kKeyProperty[] = "lumivarKey";
static const char kImageProperty[] = "lumivarImage";
static const char kFollowsDirectionProperty[] = "lumivarFollowsDirection";

Toolbar::Toolbar(QWidget *parent)
    : QToolBar(parent)
    , mTabStop(new RovingTabStop(this))
    , mSeparators(new SeparatorPainter(this)) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A right click ends here: it is not passed to the parent, where a main window would offer its
    // menu for hiding bars.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// Buttons added before the list get their pictures here. The list must outlive its use by the bar,
// since later redraws read it again; null leaves icons already set in place.
void Toolbar::setImageList(const ImageList *images, QSize iconSize) {
    mImages = images;
    setIconSize(iconSize);
    for (QAction *button : mButtons)
        applyPicture(button);
}

void Toolbar::applyPicture(QAction *button) {
    const QVariant image = button->property(kImageProperty);
    // Separators and buttons without a picture hold no image property, so callers can pass any
    // entry of mButtons.
    if (!mImages || !image.isValid())
        return;
    const QColor ink = Ink(palette(), QPalette::Button, QPalette::ButtonText);
    // On a dark or high-contrast palette every detail on the face is brought
    // to stand out from it; a light palette shows the pictures as designed.
    const QColor face =
        WantsStrongContrast(palette()) ? palette().color(QPalette::Button) : QColor();
    const Facing facing = isRightToLeft() && button->property(kFollowsDirectionProperty).toBool()
                              ? Facing::Mirrored
                              : Facing::AsDrawn;
    // Drawn for the device pixel ratio of whatever paints it.
    button->setIcon(image.typeId() == QMetaType::Int
                        ? mImages->Icon(image.toInt(), ink, face, facing)
                        : mImages->Icon(image.toString(), ink, face, facing));
}

void Toolbar::SetPictureFollowsDirection(QAction *button) {
    button->setProperty(kFollowsDirectionProperty, true);
    // AddButton has already drawn the picture unmirrored, so a bar laid out right to left needs it
    // drawn again.
    applyPicture(button);
}

void Toolbar::changeEvent(QEvent *event) {
    QToolBar::changeEvent(event);
    // A new direction turns the pictures that point along the bar.
    if (event->type() == QEvent::LayoutDirectionChange) {
        for (QAction *button : mButtons) {
            if (button->property(kFollowsDirectionProperty).toBool())
                applyPicture(button);
        }
    }
    // A new palette (the desktop's theme changed) draws the pictures and the
    // separators anew.
    if (event->type() == QEvent::PaletteChange) {
        for (QAction *button : mButtons) {
            applyPicture(button);
            if (button->isSeparator()) {
                if (QWidget *line = widgetForAction(button))
                    line->update();
            }
        }
    }
}

QAction *Toolbar::AddButton(const QString &key, ButtonStyle style, const QString &toolTip,
                            const QVariant &image) {
    // A separator ignores the key, tooltip and image.
    if (style == ButtonStyle::Separator)
        return AddSeparator();

    auto *button = new QAction(QString(), this);
    button->setProperty(kKeyProperty, key);
    if (image.isValid())
        button->setProperty(kImageProperty, image);
    applyPicture(button);
    button->setToolTip(toolTip);
    // Neighbours share mOpenGroup until another style or a separator closes it: group buttons A
    // and B, a default button, then group button C give two groups, {A, B} and {C}.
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
    // Connected to triggered, not toggled: SetValue changes the checked state without raising
    // ButtonClick.
    connect(button, &QAction::triggered, this, [this, button] { emit ButtonClick(button); });
    addAction(button);
    mButtons.append(button);
    // The bar has a widget for the action only once addAction has run.
    if (QToolButton *w = qobject_cast<QToolButton *>(widgetForAction(button))) {
        w->setAutoRaise(true);
        // The face shows no text; a screen reader says what the tooltip says
        // (the key, in the user's language).
        w->setAccessibleName(toolTip.isEmpty() ? key : toolTip);
        mTabStop->add(w);
    }
    return button;
}

QAction *Toolbar::AddSeparator() {
    mOpenGroup = nullptr;
    QAction *sep = addSeparator();
    mButtons.append(sep);
    if (QWidget *line = widgetForAction(sep))
        mSeparators->add(line);
    return sep;
}

QColor Toolbar::SeparatorLine() const {
    return SeparatorColor(palette());
}

QToolButton *Toolbar::TabStop() const {
    return mTabStop->current();
}

QAction *Toolbar::Buttons(const QString &key) const {
    for (QAction *a : mButtons) {
        // Separators have no key and would otherwise match an empty one. Where keys repeat, the
        // button added first is found.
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

// Null reads as 0 here, while Key and SetValue throw on it.
int Toolbar::Value(const QAction *button) {
    return button && button->isChecked() ? 1 : 0;
}

void Toolbar::SetValue(QAction *button, int value) {
    if (!button)
        throw ControlError(QStringLiteral("Object variable not set"));
    if (value != 0 && value != 1)
        throw ControlError(QStringLiteral("Invalid property value: %1").arg(value));
    // An action that is not checkable never reads as checked. A default button stays checkable
    // after this, even for value 0, so later clicks toggle it.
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
