// SPDX-License-Identifier: MIT
#include "engineenvironment.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

namespace browser {

void prepareEngineEnvironment() {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    // The engine reports its graphics and command-line set-up when it starts,
    // and passes on what the pages write to their console; neither is for the
    // user's terminal. Rules set here rank below QT_LOGGING_RULES and
    // QT_LOGGING_CONF, so a user who asks for these messages still gets them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false\njs=false"));
}

} // namespace browser
