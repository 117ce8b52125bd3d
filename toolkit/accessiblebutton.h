// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;

namespace tk {

// How screen readers read `object` when it is one of a Toolbar's buttons: as
// Qt reads a tool button (a check box where it toggles), whose press and
// toggle are the click the mouse gives. nullptr for anything else, and for
// the bar's own button for the buttons that do not fit, which keeps Qt's
// reading (see installAccessibility()).
QAccessibleInterface *ToolbarButtonReading(QObject *object);

} // namespace tk
