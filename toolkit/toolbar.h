// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QAction>
#include <QList>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

class QActionGroup;

namespace tk {

class ImageList;
class RovingTabStop;
class SeparatorPainter;

enum class ButtonStyle {
    Default,     // push button
    Separator,   // a gap; has no key and raises no click
    ButtonGroup, // adjacent group buttons are mutually exclusive
};

// A toolbar whose buttons are addressed by key. Each button is a QAction whose
// key is kept with it; clicks arrive as ButtonClick(button). Screen readers
// read each button by its key. What the pictures draw in black follows the
// palette: the button text colour where black would not stand out. On a dark
// or high-contrast palette every detail of a picture that lies on the face,
// and each separator, stands out from the face by at least 3:1; on a light
// one the pictures and separators are as designed and as the style draws them.
//
// By keyboard the bar is one stop in the window's Tab order: Tab reaches one
// of its buttons (the first, until another has had the focus), Left and Right
// (Up and Down on an upright bar) and Home and End move along the buttons, and
// Space or Enter presses the focused one as a click does. A screen reader's
// press or toggle is a click too.
class LUMIVAR_CORE_EXPORT Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget *parent = nullptr);

    // Pictures come from `images` (kept, not owned), drawn at `iconSize` pixels.
    void setImageList(const ImageList *images, QSize iconSize);

    // `image` is a picture key (QString) or 1-based number (int); a null
    // QVariant gives a button without a picture.
    QAction *AddButton(const QString &key, ButtonStyle style = ButtonStyle::Default,
                       const QString &toolTip = {}, const QVariant &image = {});
    QAction *AddSeparator();
    // The button's picture points along the bar (Back, Forward): a toolbar
    // laid out right to left draws it mirrored, as Qt mirrors its own arrows.
    void SetPictureFollowsDirection(QAction *button);

    // The button with this key; throws ControlError when there is none.
    QAction *Buttons(const QString &key) const;
    // All buttons and separators, left to right.
    QList<QAction *> AllButtons() const { return mButtons; }
    QToolButton *ButtonWidget(const QString &key) const;
    // The button the Tab key stops at; a window orders it where the bar goes.
    QToolButton *TabStop() const;

    static QString Key(const QAction *button);
    static int Value(const QAction *button);
    // 1 presses the button (releasing its group mates), 0 releases it.
    static void SetValue(QAction *button, int value);

    void Refresh();
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    double Height() const;

    // The colour the separators are drawn in; invalid where the style's own
    // are kept (see WantsStrongContrast).
    QColor SeparatorLine() const;

signals:
    void ButtonClick(QAction *button);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyPicture(QAction *button);

    const ImageList *mImages = nullptr;
    QList<QAction *> mButtons;
    QActionGroup *mOpenGroup = nullptr;
    RovingTabStop *mTabStop;
    SeparatorPainter *mSeparators;
};

} // namespace tk
