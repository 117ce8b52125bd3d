// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;

namespace tk {

// How screen readers read `object` when it is a menu or one of a menu's
// entries: a menu lists as its children the entries it shows on the screen,
// in their order: its visible actions, less the separators it folds away
// where it folds them (one at either end, and one right after another,
// hidden entries between them counting for nothing). An entry reads as Qt
// reads a menu item. nullptr for anything else; a menu bar's titles keep
// Qt's reading.
QAccessibleInterface *MenuReading(QObject *object);

// Makes the notifications a menu sends about one of its entries name the
// entry among those it shows. Qt's menu counts the entry among all its
// actions, hidden ones included, so that the entry it highlights would be
// announced as another one, or as none. Once only, with the factory that
// reads menus through MenuReading().
void RenumberMenuNotifications();

} // namespace tk
