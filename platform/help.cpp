// SPDX-License-Identifier: MIT
#include "help.h"

#include "failure.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {

namespace {

int openInViewer(quintptr, const char *file, quint32, quintptr) {
    if (!file)
        throw ControlError(
            QCoreApplication::translate("platform", "Invalid procedure call or argument"));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(file))) ? 1 : 0;
}

} // namespace

HelpEngine::HelpEngine(Viewer viewer)
    : mViewer(viewer ? std::move(viewer) : Viewer(openInViewer)) {}

int HelpEngine::request(quintptr hWndMain, const char *lpszHelp, quint32 uCommand,
                        quintptr dwData) const {
    // What the viewer throws reaches the caller, such as openInViewer's ControlError for a null
    // file name.
    return mViewer(hWndMain, lpszHelp, uCommand, dwData);
}

} // namespace platform
