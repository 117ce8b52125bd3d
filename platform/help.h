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

// Where help requests go. The application object owns the one for the run; a
// test makes its own with a viewer that records the requests. One made while
// another exists serves until it is destroyed.
class LUMIVAR_CORE_EXPORT HelpEngine {
public:
    // Shows the file; returns nonzero when the request was handed on.
    using Viewer = std::function<int(quintptr, const char *, quint32, quintptr)>;

    // Without a viewer, requests go to the desktop's viewer.
    explicit HelpEngine(Viewer viewer = {});
    ~HelpEngine();
    HelpEngine(const HelpEngine &) = delete;
    HelpEngine &operator=(const HelpEngine &) = delete;

    // The engine that serves now, or null when there is none.
    static HelpEngine *instance();

    int request(quintptr hWndMain, const char *lpszHelp, quint32 uCommand, quintptr dwData) const;

private:
    Viewer mViewer;
    HelpEngine *mOuter = nullptr;
};

// Hands the request to the engine that serves now (the desktop's viewer when
// there is none). Returns nonzero when the request was handed on.
LUMIVAR_CORE_EXPORT int WinHelpA(quintptr hWndMain, const char *lpszHelp, quint32 uCommand,
                                 quintptr dwData);

} // namespace platform
