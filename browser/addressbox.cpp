// SPDX-License-Identifier: MIT
#include "addressbox.h"

#include "notifications.h"
#include "toolkit/controlerror.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

namespace {

// What screen readers see of the box: a combo box named by its label (Qt's own
// reading names it by its current text on Linux), its address as the value,
// the drop-down list's actions, and as its children the list with the history
// entries and the text field, as Qt's own combo box reading has them. The list
// lives in a popup window of its own, which the widget's children leave out;
// its entries are read as shown, focused or selected only while it is open.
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
        // The text field has the keyboard focus of the box and alone claims it.
        if (box()->lineEdit() && box()->lineEdit()->hasFocus())
            s.focused = false;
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

// An entry of the history list. While the list is closed it is not on the
// screen: it claims neither the focus nor the selection, which belong to the
// open list alone (the entry a user moves to, and the one picked).
class HistoryEntry : public QAccessibleInterface {
public:
    HistoryEntry(QAbstractItemView *view, const QModelIndex &index)
        : mView(view)
        , mIndex(index) {}

    bool isValid() const override { return mView && mIndex.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return mView ? mView->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return mView ? QAccessible::queryAccessibleInterface(mView.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return mIndex.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!isValid() || !mView->isVisible())
            return QRect();
        const QRect r = mView->visualRect(mIndex);
        return QRect(mView->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid() || !mView->isVisible()) {
            s.invisible = true;
            return s;
        }
        const QRect shown = mView->viewport()->rect();
        if (!shown.intersects(mView->visualRect(mIndex)))
            s.offscreen = true;
        if (mView->selectionModel()) {
            s.selected = mView->selectionModel()->isSelected(mIndex);
            s.focused = mView->selectionModel()->currentIndex() == mIndex;
        }
        return s;
    }
    const QPersistentModelIndex &index() const { return mIndex; }

private:
    QPointer<QAbstractItemView> mView;
    QPersistentModelIndex mIndex;
};

// The history list, a child of the box, with one entry for each address.
class HistoryList : public QAccessibleWidget {
public:
    HistoryList(QAbstractItemView *view, AddressBox *box)
        : QAccessibleWidget(view, QAccessible::List)
        , mBox(box) {}
    ~HistoryList() override {
        for (const Entry &e : std::as_const(mEntries))
            QAccessible::deleteAccessibleInterface(e.id);
    }

    QAccessibleInterface *parent() const override {
        return mBox ? QAccessible::queryAccessibleInterface(mBox.data()) : nullptr;
    }
    int childCount() const override {
        const QAbstractItemModel *model = view()->model();
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }
    QAccessibleInterface *child(int row) const override {
        const QAbstractItemModel *model = view()->model();
        if (!model || row < 0 || row >= childCount())
            return nullptr;
        const QModelIndex index = model->index(row, view()->modelColumn(), view()->rootIndex());
        forgetRemoved();
        for (const Entry &e : std::as_const(mEntries)) {
            if (e.entry->index() == index)
                return e.entry;
        }
        auto *entry = new HistoryEntry(view(), index);
        mEntries.append({entry, QAccessible::registerAccessibleInterface(entry)});
        return entry;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (const Entry &e : std::as_const(mEntries)) {
            if (e.entry == child)
                return e.entry->isValid() ? e.entry->index().row() : -1;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    struct Entry {
        HistoryEntry *entry;
        QAccessible::Id id;
    };
    QListView *view() const { return static_cast<QListView *>(widget()); }
    // Entries whose address has left the list go with it.
    void forgetRemoved() const {
        for (qsizetype i = mEntries.size() - 1; i >= 0; --i) {
            if (!mEntries.at(i).entry->index().isValid()) {
                QAccessible::deleteAccessibleInterface(mEntries.at(i).id);
                mEntries.removeAt(i);
            }
        }
    }

    QPointer<AddressBox> mBox;
    mutable QList<Entry> mEntries;
};

// Qt tells of the keyboard in the box as the box's own, the box being the
// widget with the focus; the text field in it is what has it, and what claims
// it. Told of the box, a screen reader would read the field's next change as
// a move of its own.
bool readBoxFocus(QAccessibleEvent *event) {
    if (event->type() != QAccessible::Focus || event->child() >= 0)
        return false;
    auto *box = qobject_cast<AddressBox *>(event->object());
    if (!box || !box->lineEdit())
        return false;
    QAccessibleEvent field(box->lineEdit(), QAccessible::Focus);
    browser::passOn(&field);
    return true;
}

// The box's list view lives in the box's popup container.
AddressBox *boxOfList(QObject *object) {
    auto *view = qobject_cast<QListView *>(object);
    if (!view || !view->parentWidget())
        return nullptr;
    auto *box = qobject_cast<AddressBox *>(view->parentWidget()->parentWidget());
    return box && box->view() == view ? box : nullptr;
}

QAccessibleInterface *addressBoxFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("AddressBox") && qobject_cast<AddressBox *>(object))
        return new AccessibleAddressBox(static_cast<AddressBox *>(object));
    if (AddressBox *box = boxOfList(object))
        return new HistoryList(static_cast<QListView *>(object), box);
    return nullptr;
}

} // namespace

AddressBox::AddressBox(QWidget *parent)
    : QComboBox(parent) {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(addressBoxFactory);
    browser::readNotifications(readBoxFocus);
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

    // However the list closes (a pick, Escape, a click elsewhere), see
    // eventFilter.
    view()->parentWidget()->installEventFilter(this);
}

// The closed list keeps no entry of its own as the user's place: the history
// changes under it (Back, a new address), and Qt would announce each move of
// a place kept there to screen readers as the focus, naming the closed list
// while the keyboard is in the text field. The place goes once the closing
// is done, a pick from the list having read it; opened again, the list starts
// at the selected entry as ever.
bool AddressBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Hide && view() && watched == view()->parentWidget()) {
        QTimer::singleShot(0, this, [this] {
            if (view() && !view()->isVisible() && view()->selectionModel())
                view()->selectionModel()->clear();
        });
    }
    return QComboBox::eventFilter(watched, event);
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
