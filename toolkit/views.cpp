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

namespace tk {

// Implements a tree pane and a list pane whose geometry is read and set in twips. The geometry
// methods forward to the free functions of the same names, which do the conversion to pixels. The
// list pane stacks an icon view and a report view over one model, and its SetView sets up the icon
// view and chooses which of the two shows. Views in both panes paint an extra focus frame when no
// item is current.
template <typename View> void FocusFramed<View>::paintEvent(QPaintEvent *event) {
    View::paintEvent(event);
    // The test is for a current item, not for an empty model: a view with items but no current one
    // gets the frame too.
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

// The template bodies are in this source file, so other files can link only to the types
// instantiated here; a new base needs its own line.
template class FocusFramed<QTreeView>;
template class FocusFramed<QListView>;

template <typename Base> double PaneGeometry<Base>::Left() const {
    // Without the tk:: qualifier the name would find this member, which takes no argument, and not
    // compile.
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
    ReadAsPane(this);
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
    // One empty label gives the model its single column, so the report has a header section even
    // without items.
    mModel->setHorizontalHeaderLabels({QString()});
    mReport->header()->setVisible(true);
    mReport->header()->setStretchLastSection(true);
    mStack->addWidget(mReport);
    ReadAsPane(mIcons);
    ReadAsPane(mReport);

    SetView(LargeIcons);
}

void ListView::SetAccessibleName(const QString &name) {
    setAccessibleName(name);
    mIcons->setAccessibleName(name);
    mReport->setAccessibleName(name);
}

void ListView::SetView(int mode) {
    // Checked before anything changes, so a refused mode leaves the pane as it was.
    if (mode < LargeIcons || mode > Details)
        throw ControlError(QStringLiteral("Invalid property value: View %1").arg(mode));
    // mView starts at -1, so the constructor's call for mode 0 gets past this test and does the
    // first setup.
    if (mode == mView)
        return;
    mView = mode;
    switch (mode) {
    case LargeIcons:
        // QListView keeps an explicitly set flow, wrapping and grid across setViewMode, so each
        // icon view mode sets them all again.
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
        // An empty size turns the grid off; otherwise the 120 by 20 cells of SmallIcons would
        // remain.
        mIcons->setGridSize(QSize());
        mIcons->setWrapping(true);
        break;
    case Details:
        break;
    }
    mStack->setCurrentWidget(mode == Details ? static_cast<QWidget *>(mReport) : mIcons);
}

} // namespace tk
