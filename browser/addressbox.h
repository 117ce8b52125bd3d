// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

// The address box: an editable combo box whose list the program alone fills,
// through the methods below. Click is raised whenever the selected entry
// changes, by the user (mouse, arrow keys, wheel) or by the program, and when
// the user picks the entry that is selected already. KeyPress carries the
// character code of each key that produces one, before the box handles it.
class AddressBox : public QComboBox {
    Q_OBJECT
public:
    explicit AddressBox(QWidget *parent = nullptr);

    QString Text() const { return currentText(); }
    void SetText(const QString &text) { setEditText(text); }
    int ListCount() const { return count(); }
    // The entry at `index`; throws ControlError for an index out of range.
    QString List(int index) const;
    // Appends an entry; the selection and the text stay as they are.
    void AddItem(const QString &text);
    // Insert and remove raise Click when they move the selection. Both throw
    // ControlError for an index out of range.
    void InsertItem(int index, const QString &text);
    void RemoveItem(int index);
    // Selects the entry at `index` and shows its text; raises Click. A text
    // field that shows that text already is not touched.
    void SetListIndex(int index);

    // The name screen readers give the box and its text field (its label's
    // text); they read the address as the box's value, not as its name.
    void SetAccessibleName(const QString &name);

signals:
    void Click();
    void KeyPress(int keyAscii);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkIndex(int index, int limit) const;
};
