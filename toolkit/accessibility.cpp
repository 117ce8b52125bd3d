// SPDX-License-Identifier: MIT
// The toolkit's accessibility factory: how screen readers read its controls.
#include "accessibility.h"

#include "accessiblebutton.h"
#include "accessiblemenu.h"
#include "splitter.h"

#include <QAbstractItemModel>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QWindow>

namespace tk {

QString LabelName(const QString &title) {
    QString name;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i) == u'&' && i + 1 < title.size())
            ++i;
        name.append(title.at(i));
    }
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

namespace {

const char kFrameProperty[] = "lumivarFrame";
const char kPaneProperty[] = "lumivarPane";

// A pane view with nothing on the screen to read: it holds no items, or it is
// hidden (the list pane's view of another mode). Qt's own table reading of an
// item view answers a screen reader's questions about its columns (a column
// header, the cell at row 0) by looking up row 0, which an empty view does not
// have, and says so on standard error each time; a hidden tree view does not
// lay out its rows, so Qt would read it by rows it no longer has or not yet.
// Such a pane has nothing to read but its name, role and state, so it offers
// no table at all; once it is shown and holds items its reading is Qt's own
// again (see ReadAsPane).
class EmptyPane : public QAccessibleWidget {
public:
    EmptyPane(QAbstractItemView *view, QAccessible::Role role)
        : QAccessibleWidget(view, role) {}
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};

// Whether `view`, showing `model` (its own, or the one it is about to take),
// is read as Qt reads an item view.
bool readsItems(const QAbstractItemView *view, const QAbstractItemModel *model) {
    return !view->isHidden() && model && model->rowCount(view->rootIndex()) > 0;
}

// Drops a pane view's reading when what it reads changes between nothing and
// Qt's item view reading: the next question creates the new one. The model's
// changes reach it before the view's own handlers, and the view's showing and
// hiding before the view tells of them.
class PaneReading : public QObject {
public:
    PaneReading(QAbstractItemView *view, const QAbstractItemModel *model)
        : QObject(view)
        , mView(view)
        , mReads(readsItems(view, model)) {
        view->installEventFilter(this);
        connect(model, &QAbstractItemModel::rowsInserted, this, &PaneReading::renew);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PaneReading::renew);
        connect(model, &QAbstractItemModel::modelReset, this, &PaneReading::renew);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (watched == mView)
                renew();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void renew() {
        const bool now = readsItems(mView, mView->model());
        if (now == mReads)
            return;
        mReads = now;
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(mView))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }

    QAbstractItemView *mView;
    bool mReads;
};

// The application as screen readers list it: its windows on the screen. Qt
// lists every top-level window the application has, also those never shown,
// such as the off-screen window an embedded Qt Quick scene (the web view's
// render widget) draws into, which a screen reader would offer as a window
// named "Offscreen". What such a scene holds stays reachable through the
// widget it is drawn in.
class ShownApplication : public QAccessibleApplication {
public:
    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface *child(int index) const override {
        const QObjectList list = windows();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child ? int(windows().indexOf(child->object())) : -1;
    }

private:
    static QObjectList windows() {
        QObjectList list;
        const QWindowList all = QGuiApplication::topLevelWindows();
        for (QWindow *window : all) {
            if (!window->isVisible() || window->type() == Qt::Popup ||
                window->type() == Qt::Desktop)
                continue;
            if (QAccessibleInterface *root = window->accessibleRoot()) {
                if (root->object())
                    list.append(root->object());
            }
        }
        return list;
    }
};

// The child widgets Qt reads as a widget's children, less those that are
// hidden: a hidden widget is not on the screen, so a screen reader does not
// find it (a toolbar's button for the buttons that do not fit while all fit,
// the list pane's view of another mode, a strip that shows only during a
// drag). A widget hidden only because its window is not shown yet is listed.
QList<QWidget *> shownChildren(const QWidget *parent) {
    QList<QWidget *> list;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w->isHidden() || qobject_cast<QFocusFrame *>(w) ||
            qobject_cast<QMenu *>(w) || w->objectName() == QLatin1String("qt_rubberband"))
            continue;
        list << w;
    }
    return list;
}

// A container read as Qt reads it, with only its shown children. One that
// hands its focus on to another widget does not claim the focus too: the
// widget that has it does.
class ShownChildren : public QAccessibleWidget {
public:
    ShownChildren(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->focusProxy())
            s.focused = false;
        return s;
    }
    int childCount() const override { return int(shownChildren(widget()).size()); }
    QAccessibleInterface *child(int index) const override {
        const QList<QWidget *> list = shownChildren(widget());
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(shownChildren(widget()).indexOf(static_cast<QWidget *>(child->object())));
    }
};

QAccessibleInterface *toolkitFactory(const QString &className, QObject *object) {
    if (object && object == QCoreApplication::instance())
        return new ShownApplication;
    if (QAccessibleInterface *menu = MenuReading(object))
        return menu;
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *handle = qobject_cast<SplitterHandle *>(object))
        return SplitterHandle::accessibleInterface(handle);
    if (QAccessibleInterface *button = ToolbarButtonReading(object))
        return button;
    if (object->property(kPaneProperty).toBool()) {
        auto *view = static_cast<QAbstractItemView *>(widget);
        if (readsItems(view, view->model()))
            return nullptr;
        return new EmptyPane(view, qobject_cast<QListView *>(view) ? QAccessible::List
                                                                   : QAccessible::Tree);
    }
    if (object->property(kFrameProperty).toBool())
        return new ShownChildren(widget, QAccessible::Window);
    // Asked for each class of the widget in turn, from its own: the classes
    // below are reached only when nothing more particular reads the widget.
    if (className == QLatin1String("QToolBar"))
        return new ShownChildren(widget, QAccessible::ToolBar);
    if (className == QLatin1String("QStatusBar"))
        return new ShownChildren(widget, QAccessible::StatusBar);
    if (className == QLatin1String("QWidget"))
        return new ShownChildren(widget, QAccessible::Client);
    return nullptr;
}

} // namespace

void ReadAsPane(QAbstractItemView *view, QAbstractItemModel *model) {
    // Marked before it takes the model: taking one tells a listening screen
    // reader that the view's contents changed, and the reading created to
    // tell it is the one that stays.
    view->setProperty(kPaneProperty, true);
    // Connected before the view takes the model, so that its handlers run
    // before the view's own: when the view tells of a change, the reading it
    // is told through already fits what the model holds. Qt's table reading
    // would otherwise be asked for row 0 just after the last row went.
    new PaneReading(view, model);
    view->setModel(model);
}

void ShowAsFrame(QWidget *window) {
    window->setProperty(kFrameProperty, true);
}

void installAccessibility() {
    // Qt keeps a factory only once, however often it is installed.
    QAccessible::installFactory(toolkitFactory);
    RenumberMenuNotifications();
}

void TellBridge(QAccessibleEvent *event) {
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

} // namespace tk
