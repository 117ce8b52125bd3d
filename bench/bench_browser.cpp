// SPDX-License-Identifier: MIT
// Browser windows against bare web views, in one process per run:
//   bench_browser windows lumivar|bare COUNT
//       opens COUNT windows one after the other: for lumivar View > Web Browser
//       of a real main window, for bare a QWebEngineView beside a bare main
//       window. Prints the time from the request to the page being loaded
//       (NavigateComplete2, or loadFinished) for each window, and the resident
//       memory of the whole process tree (engine processes included) once 1, 5
//       and 20 windows are open and settled.
//   bench_browser history
//       the address history update of a real browser window with 10, 1000 and
//       10000 entries in its list, beside the search alone and a plain list.
//   bench_browser idle lumivar|bare
//       one window with its page loaded, then nothing: prints "ready" and waits
//       to be ended, while the harness watches its CPU time and wake-ups.
//
// Every window starts at the program's default start address; a request
// interceptor sends any address that is not on 127.0.0.1 to the benchmark's own
// server, so the page is always the local one and nothing leaves the machine.
#include "benchutil.h"
#include "floorwidgets.h"

#include "browser/addressbox.h"
#include "browser/addresshistory.h"
#include "browser/engineenvironment.h"
#include "browser/frmbrowser.h"
#include "browser/webbrowser.h"
#include "mainwindow/frmmain.h"
#include "tests/httpserver.h"
#include "toolkit/forms.h"

#include <QAction>
#include <QApplication>
#include <QSignalBlocker>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>

#include <cstring>
#include <memory>

namespace {

class ToLocalServer : public QWebEngineUrlRequestInterceptor {
public:
    explicit ToLocalServer(QUrl target)
        : mTarget(std::move(target)) {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        if (info.requestUrl().host() != QLatin1String("127.0.0.1"))
            info.redirect(mTarget);
    }

private:
    QUrl mTarget;
};

constexpr int kSettleMs = 1500;

// Installed when the first window is asked for: touching the profile starts
// the engine, which must not happen before that.
QUrl gPage;
void redirectToLocalServer() {
    static ToLocalServer *interceptor = nullptr;
    if (interceptor)
        return;
    interceptor = new ToLocalServer(gPage);
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(interceptor);
}

void reportMemory(int windows) {
    const bench::TreeMemory m = bench::treeMemory(static_cast<int>(getpid()));
    bench::report(QStringLiteral("tree_rss_kb_%1").arg(windows), static_cast<double>(m.rssKb));
    bench::report(QStringLiteral("tree_pss_kb_%1").arg(windows), static_cast<double>(m.pssKb));
    bench::report(QStringLiteral("tree_processes_%1").arg(windows), m.processes);
}

bool memoryPoint(int n) {
    return n == 1 || n == 5 || n == 20;
}

// Opens one browser window through the main window's View > Web Browser and
// waits for its page; returns the window, or nullptr.
double gSyncMs = 0; // the part of the last opening before the event loop ran again

frmBrowser *openThroughMenu(frmMain &main, const QUrl &page, double &ms) {
    const int before = tk::Forms::Count();
    QElapsedTimer t;
    t.start();
    redirectToLocalServer();
    main.mnuViewWebBrowser->trigger();
    gSyncMs = t.nsecsElapsed() / 1e6;
    if (tk::Forms::Count() != before + 1)
        return nullptr;
    auto *w = qobject_cast<frmBrowser *>(tk::Forms::At(tk::Forms::Count() - 1));
    if (!w)
        return nullptr;
    bool loaded = false;
    const QString want = page.toString(QUrl::FullyEncoded);
    QObject::connect(w->brwWebBrowser, &WebBrowser::NavigateComplete2, w, [&, w] {
        if (w->brwWebBrowser->LocationURL() == want)
            loaded = true;
    });
    if (!bench::spinUntil([&] { return loaded; }, 30000))
        return nullptr;
    ms = t.nsecsElapsed() / 1e6;
    // The window settles: its busy timer stops by itself.
    bench::spinUntil([w] { return !w->timTimer->isActive(); }, 10000);
    return w;
}

QWebEngineView *openBare(const QUrl &page, double &ms) {
    QElapsedTimer t;
    t.start();
    redirectToLocalServer();
    auto *view = new QWebEngineView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    // The size of a browser window (6540 x 5130 twips), so both put as many
    // pixels on the screen.
    view->resize(436, 342);
    view->show();
    bool loaded = false;
    QObject::connect(view, &QWebEngineView::loadFinished, view, [&, view](bool ok) {
        if (ok && view->url() == page)
            loaded = true;
    });
    view->load(QUrl(DefaultStartAddress));
    gSyncMs = t.nsecsElapsed() / 1e6;
    if (!bench::spinUntil([&] { return loaded; }, 30000))
        return nullptr;
    ms = t.nsecsElapsed() / 1e6;
    return view;
}

int windows(bool lumivar, int count, const QUrl &page) {
    std::unique_ptr<frmMain> main;
    std::unique_ptr<bench::BareMainWindow> bareMain;
    if (lumivar) {
        main = std::make_unique<frmMain>();
        main->Load();
        main->Show();
        bench::spinUntil([&] { return main->windowHandle()->isExposed(); }, 10000);
    } else {
        bareMain = std::make_unique<bench::BareMainWindow>();
        bareMain->resize(433, 433);
        bench::showExposed(bareMain.get());
    }
    bench::spinFor(kSettleMs);
    reportMemory(0);
    std::vector<double> warm, warmSync; // windows 2 to 5
    for (int n = 1; n <= count; ++n) {
        double ms = 0;
        const bool ok =
            lumivar ? openThroughMenu(*main, page, ms) != nullptr : openBare(page, ms) != nullptr;
        if (!ok) {
            std::fprintf(stderr, "window %d did not load %s\n", n, qPrintable(page.toString()));
            return 1;
        }
        bench::report(QStringLiteral("window_ms_%1").arg(n), ms);
        if (n >= 2 && n <= 5) {
            warm.push_back(ms);
            warmSync.push_back(gSyncMs);
        }
        if (n == 5) {
            bench::report("window_ms_warm", bench::median(warm));
            bench::report("window_sync_ms_warm", bench::median(warmSync));
        }
        bench::spinFor(memoryPoint(n) ? kSettleMs : 200);
        if (memoryPoint(n))
            reportMemory(n);
    }
    // Every window goes before the engine does.
    if (main)
        main->close();
    for (QWidget *top : QApplication::topLevelWidgets())
        top->close();
    bench::spinFor(500);
    return 0;
}

// --- the address history update ----------------------------------------------

double microseconds(const QElapsedTimer &t) {
    return t.nsecsElapsed() / 1000.0;
}

int history(const QUrl &page) {
    redirectToLocalServer();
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
    AddressBox *box = w->cboAddress;
    WebBrowser *view = w->brwWebBrowser;
    const QString current = view->LocationURL();

    for (int n : {10, 1000, 10000}) {
        // n entries, the current address last: the search runs through them all.
        QStringList entries;
        for (int i = 0; i < n - 1; ++i)
            entries
                << QStringLiteral("http://127.0.0.1:%1/visited/%2.html").arg(page.port()).arg(i);
        entries << current;
        {
            const QSignalBlocker blocker(box);
            box->clear();
        }
        for (const QString &e : entries)
            box->AddItem(e);
        auto putLast = [&] {
            const QSignalBlocker blocker(box);
            box->RemoveItem(0);
            box->AddItem(current);
        };
        const int rounds = n >= 10000 ? 40 : 200;
        std::vector<double> update, find, plainFind, floor, entriesOnly, addressOnly;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            emit view->NavigateComplete2(view, current);
            update.push_back(microseconds(t));
            if (box->List(0) != current || box->ListCount() != n) {
                std::fprintf(stderr, "the history update did not move the address to the top\n");
                return 1;
            }
            putLast();

            t.start();
            const int at = browser::FindAddress(
                box->ListCount(), [box](int i) { return box->List(i); },
                [view] { return view->LocationURL(); });
            find.push_back(microseconds(t));
            if (at != n - 1)
                return 1;

            t.start();
            const int plainAt = browser::FindAddress(
                static_cast<int>(entries.size()), [&](int i) { return entries.at(i); },
                [&] { return current; });
            plainFind.push_back(microseconds(t));
            if (plainAt != n - 1)
                return 1;

            // Where the search's time goes: the entries, or the view's address.
            t.start();
            browser::FindAddress(
                box->ListCount(), [box](int i) { return box->List(i); }, [&] { return current; });
            entriesOnly.push_back(microseconds(t));
            t.start();
            browser::FindAddress(
                static_cast<int>(entries.size()), [&](int i) { return entries.at(i); },
                [view] { return view->LocationURL(); });
            addressOnly.push_back(microseconds(t));

            QStringList copy = entries;
            t.start();
            const qsizetype found = copy.indexOf(current);
            copy.removeAt(found);
            copy.prepend(current);
            floor.push_back(microseconds(t));
        }
        bench::report(QStringLiteral("history_update_us_%1").arg(n), bench::median(update));
        bench::report(QStringLiteral("history_find_us_%1").arg(n), bench::median(find));
        bench::report(QStringLiteral("history_plain_find_us_%1").arg(n), bench::median(plainFind));
        bench::report(QStringLiteral("floor_history_us_%1").arg(n), bench::median(floor));
        bench::report(QStringLiteral("history_find_entries_us_%1").arg(n),
                      bench::median(entriesOnly));
        bench::report(QStringLiteral("history_find_address_us_%1").arg(n),
                      bench::median(addressOnly));
    }
    w->close();
    return 0;
}

int idle(bool lumivar, const QUrl &page) {
    std::unique_ptr<frmMain> main;
    std::unique_ptr<bench::BareMainWindow> bareMain;
    double ms = 0;
    if (lumivar) {
        main = std::make_unique<frmMain>();
        main->Load();
        main->Show();
        bench::spinUntil([&] { return main->windowHandle()->isExposed(); }, 10000);
        if (!openThroughMenu(*main, page, ms))
            return 1;
    } else {
        bareMain = std::make_unique<bench::BareMainWindow>();
        bench::showExposed(bareMain.get());
        if (!openBare(page, ms))
            return 1;
    }
    bench::spinFor(3000);
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[]) {
    browser::prepareEngineEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumivar"));

    lumivar::test::HttpServer server;
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    QString paragraphs = QStringLiteral("<h1>Benchmark page</h1>");
    for (int i = 0; i < 20; ++i)
        paragraphs += QStringLiteral("<p>A paragraph of plain text that the engine lays out and "
                                     "paints, the same in every window that loads it.</p>");
    server.page(QStringLiteral("/page.html"), QStringLiteral("Benchmark page"), paragraphs);
    const QUrl page(server.url(QStringLiteral("/page.html")));
    gPage = page;

    const char *mode = argc > 1 ? argv[1] : "";
    const bool lumivar = argc > 2 && std::strcmp(argv[2], "lumivar") == 0;
    if (std::strcmp(mode, "windows") == 0 && argc > 3)
        return windows(lumivar, std::atoi(argv[3]), page);
    if (std::strcmp(mode, "history") == 0)
        return history(page);
    if (std::strcmp(mode, "idle") == 0 && argc > 2)
        return idle(lumivar, page);
    std::fprintf(stderr, "usage: %s windows lumivar|bare COUNT | history | idle lumivar|bare\n",
                 argv[0]);
    return 2;
}
