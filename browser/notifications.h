// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleEvent;

namespace browser {

// A reader of the notifications Qt gives screen readers: true when it has
// told of the notification in its own words (or held it back), false to let
// it pass as it is.
using NotificationReader = bool (*)(QAccessibleEvent *event);

// Puts `reader` before the notifications reach the desktop's bridge; each
// reader is there once, however often it is asked for, in the order asked.
void readNotifications(NotificationReader reader);

// Hands a notification on to the bridge, past the readers.
void passOn(QAccessibleEvent *event);

} // namespace browser
