// SPDX-License-Identifier: MIT
#pragma once

// What the browser suites read of a browser control's page, from the web
// engine's own page object.

#include "browser/webbrowser.h"

#include <QString>
#include <QTest>
#include <QWebEnginePage>

#include <memory>

namespace lumivar::test {

// The engine's page the control shows; null before it has one.
inline QWebEnginePage *enginePage(WebBrowser *b) {
    return b->findChild<QWebEnginePage *>();
}

// The text the view shows now, as the page gives it.
inline QString pageText(WebBrowser *b) {
    QWebEnginePage *page = enginePage(b);
    if (!page)
        return QStringLiteral("(no page)");
    auto text = std::make_shared<QString>();
    auto done = std::make_shared<bool>(false);
    page->toPlainText([text, done](const QString &t) {
        *text = t;
        *done = true;
    });
    if (!QTest::qWaitFor([done] { return *done; }, 2000))
        return QStringLiteral("(no answer)");
    return *text;
}

} // namespace lumivar::test
