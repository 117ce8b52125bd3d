// SPDX-License-Identifier: MIT
#include "failure.h"

#include <cstdio>

namespace platform {

QString describe(const std::exception &e) {
    // A ControlError keeps its own QString; its what() is UTF-8 from toStdString, which
    // fromLocal8Bit would garble under another local encoding.
    if (const auto *ce = dynamic_cast<const ControlError *>(&e))
        return ce->description();
    return QString::fromLocal8Bit(e.what());
}

void reportFailure(const char *where, const QString &description) {
    std::fprintf(stderr, "lumivar: %s: %s\n", where, description.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace platform
