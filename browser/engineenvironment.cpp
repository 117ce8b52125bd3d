// SPDX-License-Identifier: MIT
#include "engineenvironment.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace browser {

void prepareEngineEnvironment() {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
}

} // namespace browser
