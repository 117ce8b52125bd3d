// SPDX-License-Identifier: MIT
// Menus as screen readers read them: the entries that are on the screen.
#include "accessiblemenu.h"

#include "accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace tk {

namespace {

// Whether `menu` draws `action` as a plain line: a separator, or a titled
// one (a section) where the style draws no section titles.
bool isLine(const QMenu *menu, const QAction *action) {
    if (!action->isSeparator())
        return false;
    const bool titled = !action->text().isEmpty() || !action->icon().isNull();
    return !titled || !menu->style()->styleHint(QStyle::SH_Menu_SupportsSections, nullptr, menu);
}

// The entries `menu` shows on the screen, in their order (see MenuReading()),
// as Qt's menu lays them out.
QList<QAction *> ShownEntries(const QMenu *menu) {
    QList<QAction *> shown;
    const bool folds = menu->separatorsCollapsible();
    bool afterLine = true; // at the top a line folds as after another one
    for (QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        const bool line = isLine(menu, action);
        if (folds && line && afterLine)
            continue;
        afterLine = line;
        shown << action;
    }
    while (folds && !shown.isEmpty() && shown.last()->isSeparator())
        shown.removeLast();
    return shown;
}

// A caption without the ampersand that marks its access key ("&Open..."
// reads "Open...", "Fish && &Chips" reads "Fish & Chips").
QString withoutAccessKey(const QString &caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        out.append(caption.at(i));
    }
    return out;
}

// The key that chooses an entry by its caption ("Alt+O" for "&Open..."),
// empty for a caption without one.
QString accessKey(const QString &caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) +
               caption.at(i + 1).toUpper();
    }
    return {};
}

// The menu that holds `action` among its entries; none for a menu bar's
// title, which a menu may hold too (the menu bar's menu of the titles that
// did not fit), and which keeps Qt's reading as a title of its bar.
QMenu *menuOf(const QAction *action) {
    QMenu *menu = nullptr;
    for (QObject *o : action->associatedObjects()) {
        if (qobject_cast<QMenuBar *>(o))
            return nullptr;
        if (!menu)
            menu = qobject_cast<QMenu *>(o);
    }
    return menu;
}

// The interface of one of a menu's entries; for a menu bar's title the one
// Qt's reading of the bar makes.
QAccessibleInterface *entryInterface(QAction *action) {
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(action))
        return iface;
    for (QObject *o : action->associatedObjects()) {
        auto *bar = qobject_cast<QMenuBar *>(o);
        QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(bar);
        if (bar && barInterface)
            return barInterface->child(int(bar->actions().indexOf(action)));
    }
    return nullptr;
}

// One entry of a menu, read as Qt reads a menu item: its caption without the
// access key's ampersand, its shortcut or access key, a check mark, and its
// submenu as its one child. A separator reads as a disabled separator.
class MenuEntry : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuEntry(QAction *action)
        : mAction(action) {}

    QMenu *menu() const { return mAction ? menuOf(mAction) : nullptr; }

    bool isValid() const override { return menu() != nullptr; }
    QObject *object() const override { return mAction; }

    QWindow *window() const override {
        QMenu *m = menu();
        if (!m)
            return nullptr;
        if (QWindow *own = m->windowHandle())
            return own;
        const QWidget *native = m->nativeParentWidget();
        return native ? native->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(menu());
    }
    int childCount() const override { return mAction && mAction->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        if (index != 0 || !mAction || !mAction->menu())
            return nullptr;
        return QAccessible::queryAccessibleInterface(mAction->menu());
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child && mAction && mAction->menu() && child->object() == mAction->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!mAction)
            return {};
        if (t == QAccessible::Name)
            return withoutAccessKey(mAction->text());
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = mAction->shortcut();
            return key.isEmpty() ? accessKey(mAction->text()) : key.toString();
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        QMenu *m = menu();
        if (!m)
            return {};
        return m->actionGeometry(mAction).translated(m->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return mAction && mAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        QMenu *m = menu();
        if (!m)
            return s;
        // An entry is on the screen while its menu is open.
        s.invisible = !m->isVisible() || !mAction->isVisible();
        s.focused = m->activeAction() == mAction;
        s.hotTracked = m->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, m);
        s.disabled = mAction->isSeparator() || !mAction->isEnabled();
        s.checkable = mAction->isCheckable();
        s.checked = mAction->isChecked();
        s.hasPopup = mAction->menu() != nullptr;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // A submenu's entry opens its submenu; any other entry is chosen.
    QStringList actionNames() const override {
        if (!mAction || !mAction->isEnabled())
            return {};
        if (mAction->menu())
            return {showMenuAction()};
        if (!mAction->isSeparator())
            return {pressAction()};
        return {};
    }
    void doAction(const QString &name) override {
        QMenu *m = menu();
        if (!m || !mAction->isEnabled())
            return;
        if (name == pressAction()) {
            mAction->trigger();
        } else if (name == showMenuAction()) {
            if (mAction->menu() && mAction->menu()->isVisible())
                mAction->menu()->hide();
            else
                m->setActiveAction(mAction);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override {
        if (!mAction || mAction->shortcut().isEmpty())
            return {};
        return {mAction->shortcut().toString()};
    }

private:
    QPointer<QAction> mAction;
};

// Tells screen readers when an entry comes onto a menu's screen or leaves
// it (an action shown or hidden, a separator folded or unfolded with it),
// so that a reader that keeps the menu's children learns of the change.
class ShownEntriesWatch : public QObject {
public:
    static constexpr char kName[] = "lumivarShownEntriesWatch";

    // One watch a menu, however often its reading is made.
    static void watch(QMenu *menu) {
        if (!menu->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
            new ShownEntriesWatch(menu);
    }

    explicit ShownEntriesWatch(QMenu *menu)
        : QObject(menu)
        , mMenu(menu) {
        setObjectName(QLatin1String(kName));
        keep(ShownEntries(menu));
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != mMenu)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::ActionChanged)
            tell(ShownEntries(mMenu));
        else if (type == QEvent::ActionAdded || type == QEvent::ActionRemoved)
            keep(ShownEntries(mMenu)); // as Qt's own reading, untold
        return false;
    }

private:
    void keep(const QList<QAction *> &shown) {
        mShown.clear();
        for (QAction *a : shown)
            mShown << a;
    }

    void tell(const QList<QAction *> &shown) {
        QList<QAction *> gone;
        for (const QPointer<QAction> &a : std::as_const(mShown)) {
            if (a && !shown.contains(a.data()))
                gone << a.data();
        }
        QList<QAction *> come;
        for (QAction *a : shown) {
            if (!mShown.contains(a))
                come << a;
        }
        keep(shown);
        if (!QAccessible::isActive())
            return;
        for (QAction *a : std::as_const(gone)) {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(a)) {
                QAccessibleEvent left(iface, QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&left);
            }
        }
        for (QAction *a : std::as_const(come)) {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(a)) {
                QAccessibleEvent arrived(iface, QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&arrived);
            }
        }
    }

    QMenu *mMenu;
    QList<QPointer<QAction>> mShown;
};

// A menu read with the entries it shows as its children.
class ShownMenu : public QAccessibleWidget {
public:
    explicit ShownMenu(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu) {
        ShownEntriesWatch::watch(menu);
    }

    QMenu *menu() const { return static_cast<QMenu *>(object()); }

    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            return menu()->windowTitle();
        return text;
    }

    int childCount() const override { return int(ShownEntries(menu()).size()); }

    QAccessibleInterface *child(int index) const override {
        const QList<QAction *> shown = ShownEntries(menu());
        if (index >= 0 && index < shown.size())
            return entryInterface(shown.at(index));
        // Before a notification of the menu reaches the handler that
        // renumbers it (see RenumberMenuNotifications()), Qt looks up the
        // entry it names by that entry's place among all the menu's
        // actions, and warns where no child has that place. A place past
        // the shown entries is therefore answered too, by that count, and
        // only for an entry that is shown: nothing hidden is reached so.
        const QList<QAction *> all = menu()->actions();
        if (index >= shown.size() && index < all.size() && shown.contains(all.at(index)))
            return entryInterface(all.at(index));
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child || !child->object())
            return -1;
        return int(ShownEntries(menu()).indexOf(qobject_cast<QAction *>(child->object())));
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        if (!action || action->isSeparator() || !ShownEntries(menu()).contains(action))
            return nullptr;
        return entryInterface(action);
    }

    // A submenu's parent is its entry in the menu (or menu bar) that opens it.
    QAccessibleInterface *parent() const override {
        if (QAction *opener = menu()->menuAction()) {
            QList<QWidget *> holders{menu()->parentWidget()};
            for (QObject *o : opener->associatedObjects()) {
                if (o->isWidgetType())
                    holders << static_cast<QWidget *>(o);
            }
            for (QWidget *holder : std::as_const(holders)) {
                if (!holder)
                    continue;
                const int place = int(holder->actions().indexOf(opener));
                if (place < 0)
                    continue;
                if (qobject_cast<QMenu *>(holder))
                    return QAccessible::queryAccessibleInterface(opener);
                if (qobject_cast<QMenuBar *>(holder)) {
                    // Qt's menu bar makes the interfaces of its titles.
                    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(holder);
                    return bar ? bar->child(place) : nullptr;
                }
            }
        }
        return QAccessibleWidget::parent();
    }
};

QAccessible::UpdateHandler gEarlierHandler = nullptr;

void renumber(QAccessibleEvent *event) {
    auto *menu = qobject_cast<QMenu *>(event->object());
    if (menu && event->child() >= 0 &&
        dynamic_cast<ShownMenu *>(QAccessible::queryAccessibleInterface(menu))) {
        const QList<QAction *> all = menu->actions();
        const int place = event->child();
        const int shown = place < all.size() ? int(ShownEntries(menu).indexOf(all.at(place))) : -1;
        // About an entry that is not on the screen: nothing to tell.
        if (shown < 0)
            return;
        event->setChild(shown);
    }
    if (gEarlierHandler) {
        gEarlierHandler(event);
        return;
    }
    TellBridge(event);
}

} // namespace

QAccessibleInterface *MenuReading(QObject *object) {
    if (auto *action = qobject_cast<QAction *>(object))
        return menuOf(action) ? new MenuEntry(action) : nullptr;
    if (auto *menu = qobject_cast<QMenu *>(object))
        return new ShownMenu(menu);
    return nullptr;
}

void RenumberMenuNotifications() {
    static const bool once = [] {
        gEarlierHandler = QAccessible::installUpdateHandler(renumber);
        return true;
    }();
    (void)once;
}

} // namespace tk
