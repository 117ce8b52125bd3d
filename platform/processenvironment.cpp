// SPDX-License-Identifier: MIT
#include "processenvironment.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace platform {

void prepareProcessEnvironment() {
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    // On Linux the web engine tells screen readers nothing of a page unless
    // asked to: a page's contents would be an empty document on the bus. It
    // builds that reading only while an assistive tool is listening.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", QByteArrayLiteral("1"));
}

} // namespace platform
