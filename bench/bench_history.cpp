// SPDX-License-Identifier: MIT
// The address history update of a real browser window with 10, 1000 and 10000
// entries in its list, beside the search alone and a plain list:
//   bench_history
// It links the browser library (and so the engine) directly: it measures the
// window's own handler, not how the program starts the browser.
#include "benchutil.h"
#include "localredirect.h"

#include "browser/addressbox.h"
#include "browser/addresshistory.h"
#include "browser/engineenvironment.h"
#include "browser/frmbrowser.h"
#include "browser/webbrowser.h"
#include "httpserver.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// --- the address history update ----------------------------------------------

double microseconds(const QElapsedTimer &t) {
    // Dividing by 1000.0 keeps the fraction, so 1500 ns gives 1.5; the small lists need that
    // resolution.
    return t.nsecsElapsed() / 1000.0;
}

// The times of one history update and of the searches beside it, a list per
// figure.
struct Samples {
    std::vector<double> update, find, plainFind, floor, entriesOnly, addressOnly;
};

// One round: the update the window makes when its page loads, then the
// search alone, in the box and in a plain list, and the plain list's update.
// False when the update or a search gives the wrong place.
bool measureRound(Samples &s, AddressBox *box, WebBrowser *view, const QString &current,
                  const QStringList &entries) {
    const int n = static_cast<int>(entries.size());
    QElapsedTimer t;
    t.start();
    emit view->NavigateComplete2(view, current);
    s.update.push_back(microseconds(t));
    if (box->List(0) != current || box->ListCount() != n) {
        std::fprintf(stderr, "the history update did not move the address to the top\n");
        return false;
    }
    {
        // The current address last again, for the next round.
        const QSignalBlocker blocker(box);
        box->RemoveItem(0);
        box->AddItem(current);
    }

    t.start();
    const int at = browser::FindAddress(
        box->ListCount(), [box](int i) { return box->List(i); },
        [view] { return view->LocationURL(); });
    s.find.push_back(microseconds(t));
    if (at != n - 1)
        return false;

    t.start();
    const int plainAt = browser::FindAddress(
        n, [&](int i) { return entries.at(i); }, [&] { return current; });
    s.plainFind.push_back(microseconds(t));
    if (plainAt != n - 1)
        return false;

    // Where the search's time goes: the entries, or the view's address.
    t.start();
    browser::FindAddress(
        box->ListCount(), [box](int i) { return box->List(i); }, [&] { return current; });
    s.entriesOnly.push_back(microseconds(t));
    t.start();
    browser::FindAddress(
        n, [&](int i) { return entries.at(i); }, [view] { return view->LocationURL(); });
    s.addressOnly.push_back(microseconds(t));

    QStringList copy = entries;
    t.start();
    const qsizetype found = copy.indexOf(current);
    copy.removeAt(found);
    copy.prepend(current);
    s.floor.push_back(microseconds(t));
    return true;
}

// The figures with `n` entries in the box, the current address last: the
// search runs through them all.
bool measure(int n, AddressBox *box, WebBrowser *view, const QString &current, int port) {
    QStringList entries;
    for (int i = 0; i < n - 1; ++i)
        entries << QStringLiteral("http://127.0.0.1:%1/visited/%2.html").arg(port).arg(i);
    entries << current;
    {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    for (const QString &e : entries)
        box->AddItem(e);
    const int rounds = n >= 10000 ? 40 : 200;
    Samples s;
    for (int r = 0; r < rounds; ++r) {
        if (!measureRound(s, box, view, current, entries))
            return false;
    }
    bench::report(QStringLiteral("history_update_us_%1").arg(n), bench::median(s.update));
    bench::report(QStringLiteral("history_find_us_%1").arg(n), bench::median(s.find));
    bench::report(QStringLiteral("history_plain_find_us_%1").arg(n), bench::median(s.plainFind));
    bench::report(QStringLiteral("floor_history_us_%1").arg(n), bench::median(s.floor));
    bench::report(QStringLiteral("history_find_entries_us_%1").arg(n),
                  bench::median(s.entriesOnly));
    bench::report(QStringLiteral("history_find_address_us_%1").arg(n),
                  bench::median(s.addressOnly));
    return true;
}

int history(const QUrl &page) {
    bench::redirectToLocalServer(page);
    auto *w = new frmBrowser;
    w->StartingAddress = page.toString();
    bool loaded = false;
    QObject::connect(w->brwWebBrowser, &WebBrowser::NavigateComplete2, w, [&] { loaded = true; });
    w->Show();
    if (!bench::spinUntil([&] { return loaded; }, 30000)) {
        std::fprintf(stderr, "the page did not load\n");
        return 1;
    }
    bench::spinUntil([w] { return !w->timTimer->isActive(); }, 10000);
    const QString current = w->brwWebBrowser->LocationURL();
    for (int n : {10, 1000, 10000}) {
        if (!measure(n, w->cboAddress, w->brwWebBrowser, current, page.port()))
            return 1;
    }
    w->close();
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // Comes before the application object and the first view, since the engine reads its
    // environment when it starts.
    browser::prepareEngineEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivar"));
    lumivar::test::HttpServer server;
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    // The page must be registered before the window asks for it; the server lives in main and so
    // outlasts the whole measurement.
    server.page(QStringLiteral("/page.html"), QStringLiteral("Benchmark page"),
                QStringLiteral("<h1>Benchmark page</h1>"));
    return history(QUrl(server.url(QStringLiteral("/page.html"))));
}
