// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QWidget;

class QAccessibleEvent;

namespace tk {

// The name a screen reader gives a control that a label titles: the label's
// text without its leading blank, its closing colon and the ampersand of an
// access key (" TreeView:" names "TreeView", "&Address:" "Address").
LUMIVAR_CORE_EXPORT QString LabelName(const QString &title);

// A plain widget that stands for a whole window (a main or document window)
// is read by screen readers as a frame with its caption, not as a filler.
// Takes effect once installAccessibility() has run.
LUMIVAR_CORE_EXPORT void ShowAsFrame(QWidget *window);

// Makes screen readers read the toolkit's controls as the toolkit means them:
// the application as its windows on the screen, windows marked by
// ShowAsFrame as frames, the splitter handle as a split pane with its
// position, a toolbar's buttons as buttons whose actions click them, an
// empty pane as an empty list or tree, and a menu as the entries it shows on
// the screen. The owner of the run calls it once, after the QApplication
// exists and before any window is read; a further call changes nothing.
LUMIVAR_CORE_EXPORT void installAccessibility();

// Inside the toolkit: gives a pane's item view its model. The view is read as
// an empty list or tree while the model holds no items or the view is hidden,
// and as Qt reads an item view while it is shown with items, from the first
// notification the view sends on.
void ReadAsPane(QAbstractItemView *view, QAbstractItemModel *model);

// Hands a notification to the desktop's bridge, as Qt does when no update
// handler is installed: for a handler of the program's that has read the
// notification and has no handler before it to pass it to. Whichever handler
// is installed (a test's, listening as the bridge does) stays installed.
LUMIVAR_CORE_EXPORT void TellBridge(QAccessibleEvent *event);

} // namespace tk
