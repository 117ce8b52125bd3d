// SPDX-License-Identifier: MIT
#pragma once

#include <QUrl>

namespace browser {

// Where a browser's Home and Search go. Its owner hands it to each window it
// opens (the plugin keeps the one for the run; a test makes its own).
struct Pages {
    QUrl home = QUrl(QStringLiteral("https://www.wikipedia.org/"));
    QUrl search = QUrl(QStringLiteral("https://duckduckgo.com/"));
};

} // namespace browser
