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

// Returns nonzero when the request was handed on.
LUMIVAR_CORE_EXPORT int WinHelpA(quintptr hWndMain, const char *lpszHelp, quint32 uCommand,
                                 quintptr dwData);

// The engine behind WinHelpA; replaceable so that a caller's requests can be
// observed. Returns the previous engine.
using HelpEngine = std::function<int(quintptr, const char *, quint32, quintptr)>;
LUMIVAR_CORE_EXPORT HelpEngine setHelpEngine(HelpEngine engine);

} // namespace platform
