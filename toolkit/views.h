// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QListView>
#include <QTreeView>
#include <QWidget>

class QStackedLayout;
class QStandardItemModel;

namespace tk {

// Twips geometry for a pane control, read back from the widget.
template <typename Base> class LUMIVAR_CORE_EXPORT PaneGeometry : public Base {
public:
    using Base::Base;
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double t);
    void SetTop(double t);
    void SetWidth(double t);
    void SetHeight(double t);
};

// An item view that shows where the keyboard focus is also while it holds no
// items (Qt marks only the current item): a focus frame inside its border.
template <typename View> class LUMIVAR_CORE_EXPORT FocusFramed : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A tree pane with no nodes of its own.
class LUMIVAR_CORE_EXPORT TreeView : public PaneGeometry<FocusFramed<QTreeView>> {
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);
};

// A list pane with four view modes: 0 large icons, 1 small icons, 2 list,
// 3 details (a report with column headers).
class LUMIVAR_CORE_EXPORT ListView : public PaneGeometry<QWidget> {
    Q_OBJECT
public:
    enum Mode { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    explicit ListView(QWidget *parent = nullptr);

    int View() const { return mView; }
    // Throws ControlError for a mode outside 0 to 3.
    void SetView(int mode);

    QListView *iconView() const { return mIcons; }
    QTreeView *reportView() const { return mReport; }

    // The name screen readers give the pane, in each of its view modes.
    void SetAccessibleName(const QString &name);

private:
    QStandardItemModel *mModel = nullptr;
    QStackedLayout *mStack = nullptr;
    QListView *mIcons = nullptr;
    QTreeView *mReport = nullptr;
    int mView = -1;
};

} // namespace tk
