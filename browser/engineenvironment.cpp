// SPDX-License-Identifier: MIT
#include "engineenvironment.h"

#include "platform/processenvironment.h"

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace browser {

void prepareEngineEnvironment() {
    // The program itself does this in main(), before any thread starts;
    // programs that build browser windows directly (tests) rely on this call.
    platform::prepareProcessEnvironment();
    // The engine reports its graphics and command-line set-up when it starts,
    // and passes on what the pages write to their console; neither is for the
    // user's terminal. Rules set here rank below QT_LOGGING_RULES and
    // QT_LOGGING_CONF, so a user who asks for these messages still gets them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false\njs=false"));
}

} // namespace browser
