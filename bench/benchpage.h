// SPDX-License-Identifier: MIT
#pragma once

// The page the browser windows of the benchmarks load, the program's and
// their floors' alike, from the tests' local web server.

#include "httpserver.h"

#include <QString>
#include <QUrl>

namespace bench {

// Has `server` serve the page, titled "Benchmark page": a heading and twenty
// paragraphs of plain text. Returns its address, or an empty one when the
// server cannot listen on 127.0.0.1.
inline QUrl serveBenchPage(lumivar::test::HttpServer &server) {
    if (!server.start())
        return {};
    QString paragraphs = QStringLiteral("<h1>Benchmark page</h1>");
    for (int i = 0; i < 20; ++i)
        paragraphs += QStringLiteral("<p>A paragraph of plain text that the engine lays out and "
                                     "paints, the same in every window that loads it.</p>");
    server.page(QStringLiteral("/page.html"), QStringLiteral("Benchmark page"), paragraphs);
    return QUrl(server.url(QStringLiteral("/page.html")));
}

} // namespace bench
