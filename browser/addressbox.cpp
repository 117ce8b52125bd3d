// SPDX-License-Identifier: MIT
#include "addressbox.h"

#include "toolkit/controlerror.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// What screen readers see of the box: a combo box named by its label (Qt's own
// reading names it by its current text on Linux), its address as the value,
// the drop-down list's actions, and as its children the list with the history
// entries and the text field, as Qt's own combo box reading has them. The list
// lives in a popup window of its own, which the widget's children leave out.
class AccessibleAddressBox : public QAccessibleWidget {
public:
    explicit AccessibleAddressBox(AddressBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        return s;
    }

    int childCount() const override { return 2; }

    QAccessibleInterface *child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override {
        if (actionName == showMenuAction()) {
            if (box()->view() && box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    AddressBox *box() const { return static_cast<AddressBox *>(widget()); }
};

QAccessibleInterface *addressBoxFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("AddressBox") && qobject_cast<AddressBox *>(object))
        return new AccessibleAddressBox(static_cast<AddressBox *>(object));
    return nullptr;
}

} // namespace

AddressBox::AddressBox(QWidget *parent)
    : QComboBox(parent) {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(addressBoxFactory);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No completion: it would change what the user types (case-insensitively).
    setCompleter(nullptr);
    // QComboBox selects a list entry whose text equals the edited text when
    // editing finishes (Enter, focus loss). The box only changes its selection
    // when the user picks or steps to an entry, so that is switched off.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    // Every choice of the user (a pick, also of the selected entry, an arrow
    // key, the wheel) raises activated once; the program's own changes go
    // through the methods below.
    connect(this, &QComboBox::activated, this, &AddressBox::Click);
}

void AddressBox::checkIndex(int index, int limit) const {
    if (index < 0 || index > limit)
        throw tk::ControlError(QStringLiteral("Invalid argument: list index %1").arg(index));
}

QString AddressBox::List(int index) const {
    checkIndex(index, count() - 1);
    return itemText(index);
}

void AddressBox::AddItem(const QString &text) {
    const QSignalBlocker blocker(this);
    const int selected = currentIndex();
    const QString shown = currentText();
    addItem(text);
    // Qt selects the first entry of an empty list by itself.
    if (currentIndex() != selected) {
        setCurrentIndex(selected);
        setEditText(shown);
    }
}

void AddressBox::InsertItem(int index, const QString &text) {
    checkIndex(index, count());
    const int selected = currentIndex();
    insertItem(index, text);
    if (currentIndex() != selected)
        emit Click();
}

void AddressBox::RemoveItem(int index) {
    checkIndex(index, count() - 1);
    const int selected = currentIndex();
    removeItem(index);
    if (currentIndex() != selected || index == selected)
        emit Click();
}

void AddressBox::SetListIndex(int index) {
    checkIndex(index, count() - 1);
    setCurrentIndex(index);
    // An editable box keeps what the user typed when the index stays. Text
    // that equals the entry already is left alone: setting it again would move
    // the user's cursor and repaint the field, and in a window that holds a
    // web view every repaint is a composition of the whole window.
    const QString entry = itemText(index);
    if (currentText() != entry)
        setEditText(entry);
    emit Click();
}

void AddressBox::SetAccessibleName(const QString &name) {
    setAccessibleName(name);
    lineEdit()->setAccessibleName(name);
}

void AddressBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit KeyPress(13);
    else if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    QComboBox::keyPressEvent(event);
}
