// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QtGlobal>

#include <functional>

// The help engine. On this platform a help request hands the help file to the
// desktop's viewer; the command and data select nothing further there.
namespace platform {

constexpr quint32 HELP_CONTENTS = 0x0003;
constexpr quint32 HELP_PARTIALKEY = 0x0105;

// Where help requests go. The application object owns the one for the run
// (tk::WinHelpA forwards to it); a test gives its own application object a
// viewer that records the requests.
class LUMIVAR_CORE_EXPORT HelpEngine {
public:
    // Shows the file; returns nonzero when the request was handed on.
    using Viewer = std::function<int(quintptr, const char *, quint32, quintptr)>;

    // Without a viewer, requests go to the desktop's viewer.
    explicit HelpEngine(Viewer viewer = {});
    HelpEngine(const HelpEngine &) = delete;
    HelpEngine &operator=(const HelpEngine &) = delete;

    // Hands the request to the viewer. Returns nonzero when it was handed on.
    int request(quintptr hWndMain, const char *lpszHelp, quint32 uCommand, quintptr dwData) const;

private:
    Viewer mViewer;
};

} // namespace platform
