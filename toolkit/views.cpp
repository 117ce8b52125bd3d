// SPDX-License-Identifier: MIT
#include "views.h"

#include "controlerror.h"
#include "splitter.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QListView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <memory>

namespace tk {

template <typename View> void FocusFramed<View>::paintEvent(QPaintEvent *event) {
    View::paintEvent(event);
    if (!this->hasFocus() || this->currentIndex().isValid())
        return;
    // Drawn whenever the view has the focus, also when a click gave it: the
    // style would draw it only after a key moved the focus.
    QStylePainter painter(this->viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = this->viewport()->rect().adjusted(1, 1, -1, -1);
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.backgroundColor = this->palette().color(QPalette::Base);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

template class FocusFramed<QTreeView>;
template class FocusFramed<QListView>;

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

// A pane view that holds no items. Qt's own table reading of an item view
// answers a screen reader's questions about its columns (a column header, the
// cell at row 0) by looking up row 0, which an empty view does not have, and
// says so on standard error each time. An empty pane has nothing to read but
// its name, role and state, so it offers no table at all; once it holds items
// its reading is Qt's own again (see watchEmptiness).
class EmptyPane : public QAccessibleWidget {
public:
    EmptyPane(QAbstractItemView *view, QAccessible::Role role)
        : QAccessibleWidget(view, role) {}
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};

bool holdsItems(const QAbstractItemView *view) {
    const QAbstractItemModel *model = view->model();
    return model && model->rowCount(view->rootIndex()) > 0;
}

QAccessibleInterface *toolkitFactory(const QString &, QObject *object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *handle = qobject_cast<SplitterHandle *>(object))
        return SplitterHandle::accessibleInterface(handle);
    if (object->property(kPaneProperty).toBool()) {
        auto *view = static_cast<QAbstractItemView *>(widget);
        if (holdsItems(view))
            return nullptr;
        return new EmptyPane(view, qobject_cast<QListView *>(view) ? QAccessible::List
                                                                   : QAccessible::Tree);
    }
    if (object->property(kFrameProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// A pane view's reading changes when it gains its first item or loses its
// last: the old one is dropped and the next question creates the new one.
void watchEmptiness(QAbstractItemView *view) {
    view->setProperty(kPaneProperty, true);
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    auto renew = [view, held = std::make_shared<bool>(holdsItems(view))] {
        const bool now = holdsItems(view);
        if (now == *held)
            return;
        *held = now;
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view, renew);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, renew);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, renew);
}

} // namespace

void ShowAsFrame(QWidget *window) {
    window->setProperty(kFrameProperty, true);
}

void installAccessibility() {
    // Qt keeps a factory only once, however often it is installed.
    QAccessible::installFactory(toolkitFactory);
}

template <typename Base> double PaneGeometry<Base>::Left() const {
    return tk::Left(this);
}
template <typename Base> double PaneGeometry<Base>::Top() const {
    return tk::Top(this);
}
template <typename Base> double PaneGeometry<Base>::Width() const {
    return tk::Width(this);
}
template <typename Base> double PaneGeometry<Base>::Height() const {
    return tk::Height(this);
}
template <typename Base> void PaneGeometry<Base>::SetLeft(double t) {
    tk::SetLeft(this, t);
}
template <typename Base> void PaneGeometry<Base>::SetTop(double t) {
    tk::SetTop(this, t);
}
template <typename Base> void PaneGeometry<Base>::SetWidth(double t) {
    tk::SetWidth(this, t);
}
template <typename Base> void PaneGeometry<Base>::SetHeight(double t) {
    tk::SetHeight(this, t);
}

template class PaneGeometry<FocusFramed<QTreeView>>;
template class PaneGeometry<QWidget>;

TreeView::TreeView(QWidget *parent)
    : PaneGeometry<FocusFramed<QTreeView>>(parent) {
    setHeaderHidden(true);
    setModel(new QStandardItemModel(this));
    watchEmptiness(this);
}

ListView::ListView(QWidget *parent)
    : PaneGeometry<QWidget>(parent) {
    mModel = new QStandardItemModel(this);
    mStack = new QStackedLayout(this);
    mStack->setContentsMargins(0, 0, 0, 0);

    mIcons = new FocusFramed<QListView>(this);
    mIcons->setModel(mModel);
    mIcons->setObjectName(QStringLiteral("iconView"));
    mStack->addWidget(mIcons);

    mReport = new FocusFramed<QTreeView>(this);
    mReport->setObjectName(QStringLiteral("reportView"));
    mReport->setRootIsDecorated(false);
    mReport->setModel(mModel);
    mModel->setHorizontalHeaderLabels({QString()});
    mReport->header()->setVisible(true);
    mReport->header()->setStretchLastSection(true);
    mStack->addWidget(mReport);
    watchEmptiness(mIcons);
    watchEmptiness(mReport);

    SetView(LargeIcons);
}

void ListView::SetAccessibleName(const QString &name) {
    setAccessibleName(name);
    mIcons->setAccessibleName(name);
    mReport->setAccessibleName(name);
}

void ListView::SetView(int mode) {
    if (mode < LargeIcons || mode > Details)
        throw ControlError(QStringLiteral("Invalid property value: View %1").arg(mode));
    if (mode == mView)
        return;
    mView = mode;
    switch (mode) {
    case LargeIcons:
        mIcons->setViewMode(QListView::IconMode);
        mIcons->setFlow(QListView::LeftToRight);
        mIcons->setIconSize(QSize(32, 32));
        mIcons->setGridSize(QSize(76, 64));
        mIcons->setWrapping(true);
        break;
    case SmallIcons:
        mIcons->setViewMode(QListView::ListMode);
        mIcons->setFlow(QListView::LeftToRight);
        mIcons->setIconSize(QSize(16, 16));
        mIcons->setGridSize(QSize(120, 20));
        mIcons->setWrapping(true);
        break;
    case List:
        mIcons->setViewMode(QListView::ListMode);
        mIcons->setFlow(QListView::TopToBottom);
        mIcons->setIconSize(QSize(16, 16));
        mIcons->setGridSize(QSize());
        mIcons->setWrapping(true);
        break;
    case Details:
        break;
    }
    mStack->setCurrentWidget(mode == Details ? static_cast<QWidget *>(mReport) : mIcons);
}

} // namespace tk
