// SPDX-License-Identifier: MIT
#include "toolbar.h"

#include "controlerror.h"
#include "imagelist.h"
#include "twips.h"

#include <QActionGroup>
#include <QEvent>
#include <QPainter>
#include <QToolButton>

namespace tk {

static const char kKeyProperty[] = "lumivarKey";
static const char kImageProperty[] = "lumivarImage";
static const char kSeparatorProperty[] = "lumivarSeparator";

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
    // On a dark or high-contrast palette every detail on the face is brought
    // to stand out from it; a light palette shows the pictures as designed.
    const QColor face =
        WantsStrongContrast(palette()) ? palette().color(QPalette::Button) : QColor();
    // Drawn for the device pixel ratio of whatever paints it.
    button->setIcon(image.typeId() == QMetaType::Int ? mImages->Icon(image.toInt(), ink, face)
                                                     : mImages->Icon(image.toString(), ink, face));
}

void Toolbar::changeEvent(QEvent *event) {
    QToolBar::changeEvent(event);
    // A new palette (the desktop's theme changed) draws the pictures anew.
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
    if (QWidget *line = widgetForAction(sep)) {
        line->setProperty(kSeparatorProperty, true);
        line->installEventFilter(this);
    }
    return sep;
}

QColor Toolbar::SeparatorLine() const {
    const QPalette &p = palette();
    if (!WantsStrongContrast(p))
        return {};
    const QColor face = p.color(QPalette::Button);
    // The theme's own shade for lines where it stands out (a high-contrast
    // theme's, a dark scheme's bright Light), else the face blended towards
    // the ink until the line stands out.
    for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Light}) {
        if (ContrastRatio(p.color(role), face) >= kLineContrast)
            return p.color(role);
    }
    const QColor ink = Ink(p, QPalette::Button, QPalette::ButtonText);
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor blend =
            QColor::fromRgbF(float(face.redF() + (ink.redF() - face.redF()) * t),
                             float(face.greenF() + (ink.greenF() - face.greenF()) * t),
                             float(face.blueF() + (ink.blueF() - face.blueF()) * t));
        if (ContrastRatio(blend, face) >= kDrawnContrast)
            return blend;
    }
    return ink;
}

// A separator the style would draw in shades too close to the face is drawn
// here as a line of the separator colour instead, where the style draws its own.
bool Toolbar::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Paint && watched->property(kSeparatorProperty).toBool()) {
        const QColor line = SeparatorLine();
        if (line.isValid()) {
            auto *w = static_cast<QWidget *>(watched);
            QPainter p(w);
            const bool across = orientation() == Qt::Horizontal;
            const int length = across ? w->height() : w->width();
            const int margin = length / 5;
            p.setPen(line);
            if (across)
                p.drawLine(w->width() / 2, margin, w->width() / 2, length - 1 - margin);
            else
                p.drawLine(margin, w->height() / 2, length - 1 - margin, w->height() / 2);
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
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
