// SPDX-License-Identifier: MIT
#include "accessiblebutton.h"

#include "toolbar.h"

#include <QAccessibleWidget>
#include <QToolButton>

namespace tk {

namespace {

// Qt's own toggle only flips the check mark, which neither raises the click
// nor keeps a group's pressed button pressed: here both actions click.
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

QAccessibleInterface *ToolbarButtonReading(QObject *object) {
    // Told by where the button is: the reading is asked for while the bar
    // sets a new button up, before the bar has done anything else with it.
    auto *button = qobject_cast<QToolButton *>(object);
    if (!button || !qobject_cast<Toolbar *>(button->parentWidget()) ||
        button->objectName() == QLatin1String("qt_toolbar_ext_button"))
        return nullptr;
    return new AccessibleButton(button);
}

} // namespace tk
