// SPDX-License-Identifier: MIT
#include "toolbar.h"

#include "controlerror.h"
#include "imagelist.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QActionGroup>
#include <QEvent>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace tk {

static const char kKeyProperty[] = "lumivarKey";
static const char kImageProperty[] = "lumivarImage";
static const char kSeparatorProperty[] = "lumivarSeparator";
static const char kFollowsDirectionProperty[] = "lumivarFollowsDirection";
static const char kButtonProperty[] = "lumivarButton";

namespace {

// Another icon turned left to right, at whatever ratio it is drawn for: an
// arrow that points back in a mirrored bar.
class MirroredIcon : public QIconEngine {
public:
    explicit MirroredIcon(QIcon icon)
        : mIcon(std::move(icon)) {}

    QIconEngine *clone() const override { return new MirroredIcon(mIcon); }
    QString key() const override { return QStringLiteral("lumivar-mirrored"); }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return mIcon.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return mIcon.availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` is in device pixels, as the inner icon's engine takes it.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const qreal ratio = scale > 0 ? scale : 1.0;
        const QPixmap inner = mIcon.pixmap(size / ratio, ratio, mode, state);
        if (inner.isNull())
            return inner;
        QImage turned = inner.toImage().mirrored(true, false);
        turned.setDevicePixelRatio(inner.devicePixelRatio());
        return QPixmap::fromImage(turned);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    QIcon mIcon;
};

// A bar button, read as Qt reads a tool button (a check box where it toggles),
// whose press and toggle are the click the mouse gives: Qt's own toggle only
// flips the check mark, which neither raises the click nor keeps a group's
// pressed button pressed.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QToolButton *button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QToolButton *button() const { return static_cast<QToolButton *>(widget()); }

    QAccessible::Role role() const override {
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QToolButton *b = button();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        s.pressed = b->isDown();
        s.hotTracked = b->autoRaise();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            if (button()->isCheckable())
                names << toggleAction();
            names << pressAction();
        }
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override {
        if (action != pressAction() && action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

} // namespace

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
    QIcon picture = image.typeId() == QMetaType::Int ? mImages->Icon(image.toInt(), ink, face)
                                                     : mImages->Icon(image.toString(), ink, face);
    if (isRightToLeft() && button->property(kFollowsDirectionProperty).toBool())
        picture = QIcon(new MirroredIcon(picture));
    button->setIcon(picture);
}

void Toolbar::SetPictureFollowsDirection(QAction *button) {
    button->setProperty(kFollowsDirectionProperty, true);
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
        // The face shows no text; a screen reader says what the tooltip says
        // (the key, in the user's language).
        w->setAccessibleName(toolTip.isEmpty() ? key : toolTip);
        w->setProperty(kButtonProperty, true);
        w->installEventFilter(this);
        if (!mTabStop) {
            w->setFocusPolicy(Qt::TabFocus);
            mTabStop = w;
        }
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

QAccessibleInterface *Toolbar::accessibleInterface(QObject *object) {
    // Asked for while the bar sets a new button up, before it is marked. The
    // bar's own button for the buttons that do not fit keeps Qt's reading.
    auto *button = qobject_cast<QToolButton *>(object);
    if (!button || !qobject_cast<Toolbar *>(button->parentWidget()) ||
        button->objectName() == QLatin1String("qt_toolbar_ext_button"))
        return nullptr;
    return new AccessibleButton(button);
}

// The Tab key stops at one button only. The new stop takes the old one's
// place in the window's Tab order, so the bar stays where the window put it.
void Toolbar::moveTabStop(QToolButton *to) {
    if (to == mTabStop)
        return;
    to->setFocusPolicy(Qt::TabFocus);
    if (mTabStop) {
        QWidget::setTabOrder(mTabStop, to);
        mTabStop->setFocusPolicy(Qt::NoFocus);
    }
    mTabStop = to;
}

// The keys that move along the bar and press its buttons; false leaves the
// key to the button (Space presses it as Qt's buttons do) and the window.
bool Toolbar::buttonKeyPress(QToolButton *button, const QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        button->click();
        return true;
    }
    QList<QToolButton *> reachable;
    for (QAction *a : std::as_const(mButtons)) {
        if (a->isSeparator())
            continue;
        auto *w = qobject_cast<QToolButton *>(widgetForAction(a));
        if (w && w->isVisible() && w->isEnabled())
            reachable << w;
    }
    const bool across = orientation() == Qt::Horizontal;
    const bool mirrored = across && layoutDirection() == Qt::RightToLeft;
    const Qt::Key back = across ? (mirrored ? Qt::Key_Right : Qt::Key_Left) : Qt::Key_Up;
    const Qt::Key on = across ? (mirrored ? Qt::Key_Left : Qt::Key_Right) : Qt::Key_Down;
    const qsizetype here = reachable.indexOf(button);
    qsizetype to = -1;
    if (key == back)
        to = here > 0 ? here - 1 : here;
    else if (key == on)
        to = here >= 0 && here + 1 < reachable.size() ? here + 1 : here;
    else if (key == Qt::Key_Home)
        to = 0;
    else if (key == Qt::Key_End)
        to = reachable.size() - 1;
    else if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
             key == Qt::Key_Down)
        return true; // across the bar: nowhere to go, and the focus stays in it
    else
        return false;
    if (to < 0 || to >= reachable.size())
        return true;
    QToolButton *target = reachable.at(to);
    if (target != button) {
        moveTabStop(target);
        target->setFocus(Qt::TabFocusReason);
    }
    return true;
}

// A separator the style would draw in shades too close to the face is drawn
// here as a line of the separator colour instead, where the style draws its own.
// A button keeps the keys that move along the bar, becomes the Tab stop when
// it gets the focus, and shows the focus whenever it has it: it only gets it
// by keyboard or by a screen reader, and some styles draw the focus only after
// a key has moved it.
bool Toolbar::eventFilter(QObject *watched, QEvent *event) {
    if (watched->property(kButtonProperty).toBool()) {
        auto *button = static_cast<QToolButton *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (buttonKeyPress(button, static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            moveTabStop(button);
            break;
        case QEvent::Paint:
            if (button->hasFocus())
                button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            break;
        default:
            break;
        }
        return QToolBar::eventFilter(watched, event);
    }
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
