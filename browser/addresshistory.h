// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace browser {

// Finds the first of `count` history entries (from index 0 up) that equals the
// current address, compared exactly and case-sensitively. Both are read afresh
// for each comparison; when a read fails, the search stops at that entry and
// takes it as the match. Returns -1 when nothing matches.
int FindAddress(int count, const std::function<QString(int)> &entryAt,
                const std::function<QString()> &currentAddress);

} // namespace browser
