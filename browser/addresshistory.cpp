// SPDX-License-Identifier: MIT
#include "addresshistory.h"

namespace browser {

// Scans a list it sees only through callbacks; with a count of zero neither one runs and the
// result is -1.
int FindAddress(int count, const std::function<QString(int)> &entryAt,
                const std::function<QString()> &currentAddress) {
    for (int i = 0; i < count; ++i) {
        try {
            if (entryAt(i) == currentAddress())
                return i;
        } catch (...) {
            // An exception from either callback ends here, so the returned index need not be an
            // equal entry.
            return i;
        }
    }
    return -1;
}

} // namespace browser
