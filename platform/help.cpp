// SPDX-License-Identifier: MIT
#include "help.h"

#include "failure.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {

static int openInViewer(quintptr, const char *file, quint32, quintptr) {
    if (!file)
        throw ControlError(QStringLiteral("Invalid procedure call or argument"));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(file))) ? 1 : 0;
}

static HelpEngine &engine() {
    static HelpEngine current = openInViewer;
    return current;
}

int WinHelpA(quintptr hWndMain, const char *lpszHelp, quint32 uCommand, quintptr dwData) {
    return engine()(hWndMain, lpszHelp, uCommand, dwData);
}

HelpEngine setHelpEngine(HelpEngine replacement) {
    HelpEngine previous = engine();
    engine() = replacement ? std::move(replacement) : HelpEngine(openInViewer);
    return previous;
}

} // namespace platform
