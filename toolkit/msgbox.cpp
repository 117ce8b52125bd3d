// SPDX-License-Identifier: MIT
#include "msgbox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace tk {

// Builds the box on the stack and discards the answer, since OK is the only button.
void MsgBox(QWidget *owner, const QString &text, MsgIcon icon, const QString &title) {
    QMessageBox box(owner);
    box.setObjectName(QStringLiteral("lumivarMessageBox"));
    box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    box.setText(text);
    // Qt would otherwise guess the format, and a text such as "<b>x</b>" would show a bold x
    // instead of its literal characters.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    // Runs a nested event loop: timers and queued calls still fire before this returns, so the
    // caller's state may have changed.
    box.exec();
}

} // namespace tk
