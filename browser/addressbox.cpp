// SPDX-License-Identifier: MIT
#include "addressbox.h"

#include "toolkit/controlerror.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

AddressBox::AddressBox(QWidget *parent)
    : QComboBox(parent) {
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
    // An editable box keeps what the user typed when the index stays.
    setEditText(itemText(index));
    emit Click();
}

void AddressBox::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit KeyPress(13);
    else if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    QComboBox::keyPressEvent(event);
}
