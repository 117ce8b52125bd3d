// SPDX-License-Identifier: MIT
#include "helpcommand.h"

#include "run/application.h"
#include "toolkit/controlerror.h"
#include "toolkit/msgbox.h"

#include <QCoreApplication>
#include <QWidget>

#include <optional>

// Shows a message and stops when there is no help file; otherwise prepares the path and window
// handle, makes the help call, and reports a failure last.
void RunHelpCommand(QWidget *window, const QString &helpFile, quint32 command) {
    if (helpFile.isEmpty()) {
        tk::MsgBox(window,
                   QCoreApplication::translate("frmMain",
                                               "Unable to display Help Contents. There is no "
                                               "Help associated with this project."),
                   tk::MsgIcon::Information, window->windowTitle());
        return;
    }
    std::optional<QString> failure;
    // A step that throws leaves its variable at its starting value and the following steps still
    // run: if winId() throws, the help call is made with handle 0. A later failure replaces an
    // earlier one, so at most one message appears.
    auto step = [&](auto &&f) {
        try {
            f();
        } catch (const std::exception &e) {
            failure = tk::describe(e);
        }
    };
    QByteArray path;
    quintptr handle = 0;
    step([&] { path = helpFile.toLocal8Bit(); });
    step([&] { handle = static_cast<quintptr>(window->winId()); });
    // The data is an empty keyword: the address of a 16-bit zero.
    static const quint16 emptyKeyword = 0;
    step([&] {
        tk::WinHelpA(handle, path.constData(), command, reinterpret_cast<quintptr>(&emptyKeyword));
    });
    if (failure)
        tk::MsgBox(window, *failure);
}
