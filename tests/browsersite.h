// SPDX-License-Identifier: MIT
#pragma once

// The local web server of the browser suites, with the pages they all load,
// and the browser's Home and Search on it.

#include "httpserver.h"

#include "browser/pages.h"

namespace lumivar::test {

class BrowserSite : public HttpServer {
public:
    // Starts the server with /a and /b ("Page A", "Page B"), /home and
    // /search, /f1 and /f2 for frames, and /slow, whose body never ends.
    bool serve() {
        if (!start())
            return false;
        page(QStringLiteral("/a"), QStringLiteral("Page A"));
        page(QStringLiteral("/b"), QStringLiteral("Page B"));
        page(QStringLiteral("/home"), QStringLiteral("Home"));
        page(QStringLiteral("/search"), QStringLiteral("Search"));
        page(QStringLiteral("/f1"), QStringLiteral("F1"));
        page(QStringLiteral("/f2"), QStringLiteral("F2"));
        Reply slow;
        slow.complete = false;
        slow.body = "<!DOCTYPE html><html><head><title>Slow</title></head><body>part of it";
        route(QStringLiteral("/slow"), slow);
        mPages.home = QUrl(url(QStringLiteral("/home")));
        mPages.search = QUrl(url(QStringLiteral("/search")));
        return true;
    }

    // Home and Search stay on this server.
    const browser::Pages &pages() const { return mPages; }

private:
    browser::Pages mPages;
};

} // namespace lumivar::test
