// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The types of registry values, as a hive file writes them and the registry
// functions (registry.h) report them.
namespace platform {

constexpr quint32 REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4,
                  REG_MULTI_SZ = 7;

} // namespace platform
