// SPDX-License-Identifier: MIT
#include "views.h"

#include "accessibility.h"
#include "controlerror.h"
#include "twips.h"

#include <QHeaderView>
#include <QListView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <iterator>

namespace tk {

namespace {

// How the icon view shows the modes other than Details (the report view):
// large icons on a grid in rows, small icons in rows, small icons in columns.
struct IconLook {
    QListView::ViewMode viewMode;
    QListView::Flow flow;
    QSize iconSize;
    QSize gridSize; // empty: each item's own size
};

// The mode number is the index, so rows keep the order of ListView::Mode: LargeIcons 0, SmallIcons
// 1, List 2. Details has no row.
const IconLook kIconLooks[] = {
    {QListView::IconMode, QListView::LeftToRight, QSize(32, 32), QSize(76, 64)},
    {QListView::ListMode, QListView::LeftToRight, QSize(16, 16), QSize(120, 20)},
    {QListView::ListMode, QListView::TopToBottom, QSize(16, 16), QSize()},
};

} // namespace

// The base view paints first, so the frame lies over its background.
template <typename View> void FocusFramed<View>::paintEvent(QPaintEvent *event) {
    View::paintEvent(event);
    if (!this->hasFocus() || this->currentIndex().isValid())
        return;
    // Drawn whenever the view has the focus, also when a click gave it: the
    // style would draw it only after a key moved the focus.
    QStylePainter painter(this->viewport());
    QStyleOptionFocusRect option;
    // initFrom fills in the rect and state from the widget, so the view's own values have to be
    // set after it.
    option.initFrom(this);
    // One pixel in on each side: a 200 by 100 viewport gives a 198 by 98 frame at (1, 1).
    option.rect = this->viewport()->rect().adjusted(1, 1, -1, -1);
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.backgroundColor = this->palette().color(QPalette::Base);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

// The member bodies are in this source file, so a further view type needs its own instantiation
// here to link.
template class FocusFramed<QTreeView>;
template class FocusFramed<QListView>;

// The tk:: qualifier is needed in these members: a plain Left(this) would find the member itself,
// which takes no argument.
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
    ReadAsPane(this, new QStandardItemModel(this));
}

ListView::ListView(QWidget *parent)
    : PaneGeometry<QWidget>(parent) {
    // One model serves both views, so a change of mode carries no items over. The pane is its
    // parent and deletes it.
    mModel = new QStandardItemModel(this);
    mStack = new QStackedLayout(this);
    mStack->setContentsMargins(0, 0, 0, 0);

    mIcons = new FocusFramed<QListView>(this);
    mIcons->setObjectName(QStringLiteral("iconView"));
    ReadAsPane(mIcons, mModel);
    mStack->addWidget(mIcons);

    mReport = new FocusFramed<QTreeView>(this);
    mReport->setObjectName(QStringLiteral("reportView"));
    mReport->setRootIsDecorated(false);
    ReadAsPane(mReport, mModel);
    // One label gives the model one column, which the stretched last section widens to the full
    // view.
    mModel->setHorizontalHeaderLabels({QString()});
    mReport->header()->setStretchLastSection(true);
    mStack->addWidget(mReport);

    // Comes last because it needs both views and the stack. mView is still -1, so the call is not
    // taken for a repeat and the first look is applied.
    SetView(LargeIcons);
}

// Both inner views are named at once, so SetView need not pass the name on.
void ListView::SetAccessibleName(const QString &name) {
    setAccessibleName(name);
    mIcons->setAccessibleName(name);
    mReport->setAccessibleName(name);
}

void ListView::SetView(int mode) {
    // Checked before anything changes: SetView(4) throws and the current mode stays.
    if (mode < LargeIcons || mode > Details)
        throw ControlError(QStringLiteral("Invalid property value: View %1").arg(mode));
    if (mode == mView)
        return;
    mView = mode;
    static_assert(std::size(kIconLooks) == Details, "one look for each mode before Details");
    if (mode != Details) {
        const IconLook &look = kIconLooks[mode];
        // Set first, since a change of view mode can reset flow and wrapping to that mode's
        // defaults.
        mIcons->setViewMode(look.viewMode);
        mIcons->setFlow(look.flow);
        mIcons->setIconSize(look.iconSize);
        // For List the size is empty, which also clears the 120 by 20 grid left by SmallIcons.
        mIcons->setGridSize(look.gridSize);
        // With wrapping, List starts a new column when one is full instead of running on in a
        // single column.
        mIcons->setWrapping(true);
    }
    mStack->setCurrentWidget(mode == Details ? static_cast<QWidget *>(mReport) : mIcons);
}

} // namespace tk
