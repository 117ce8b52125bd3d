// SPDX-License-Identifier: MIT
#pragma once

#include "platform/failure.h"

namespace tk {
using platform::ControlError;
using platform::describe;
using platform::guarded;
using platform::reportFailure;
using platform::unguarded;
} // namespace tk
