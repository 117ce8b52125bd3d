// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The platform services and the toolkit form one shared library, used by the
// program and by its plugins alike, so that there is exactly one copy of their
// state (the open-window list, the help engine, the settings store's reports).
// Its symbols are hidden unless they are marked as its interface here.
#if defined(LUMIVAR_BUILDING_CORE)
#define LUMIVAR_CORE_EXPORT Q_DECL_EXPORT
#else
#define LUMIVAR_CORE_EXPORT Q_DECL_IMPORT
#endif
