// SPDX-License-Identifier: MIT
#include "notifications.h"

#include "toolkit/accessibility.h"

#include <QAccessible>
#include <QList>

namespace {

// Kept to the program's end: notifications may come while it ends.
QList<browser::NotificationReader> &readers() {
    static auto *all = new QList<browser::NotificationReader>;
    return *all;
}

// Whoever took the notifications before the readers did: Qt's own bridge
// when nobody did.
QAccessible::UpdateHandler gNext = nullptr;

void read(QAccessibleEvent *event) {
    for (browser::NotificationReader reader : std::as_const(readers())) {
        if (reader(event))
            return;
    }
    browser::passOn(event);
}

} // namespace

namespace browser {

void readNotifications(NotificationReader reader) {
    if (readers().contains(reader))
        return;
    if (readers().isEmpty())
        gNext = QAccessible::installUpdateHandler(read);
    readers().append(reader);
}

void passOn(QAccessibleEvent *event) {
    if (gNext) {
        gNext(event);
        return;
    }
    tk::TellBridge(event);
}

} // namespace browser
