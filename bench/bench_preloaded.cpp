// SPDX-License-Identifier: MIT
// The floor of a program that loads the web engine at start: it links Qt
// WebEngine, so the engine's libraries are mapped before main() and Qt makes
// the shared OpenGL context with the application object, as any Qt program
// with a web view does. Its first web view comes from a View > Web Browser
// chosen as a person chooses it.
//   bench_preloaded menu mouse|keys PAUSE_MS
//       as bench_browser's menu mode: prints the time from the click (or key)
//       on Web Browser to the page loaded and to its title in the caption.
#include "benchpage.h"
#include "benchutil.h"
#include "floorwidgets.h"
#include "menuuse.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QWebEngineView>

#include <cstring>

extern "C" QWidget *bench_engine_bare_view(const QUrl *start, const QUrl *target);

namespace {

// The first web view, from View > Web Browser chosen by the mouse or by
// keys, `pauseMs` after the menu opened, showing `page`.
int firstWindow(bool keys, int pauseMs, const QUrl &page) {
    bench::BareMainWindow main;
    main.resize(433, 433);
    QMenu *view = main.menuBar()->addMenu(QStringLiteral("&View"));
    QAction *item = view->addAction(QStringLiteral("&Web Browser"));
    QWebEngineView *opened = nullptr;
    QObject::connect(item, &QAction::triggered, &main, [&] {
        const QUrl start(QStringLiteral("https://www.debian.org/"));
        opened = static_cast<QWebEngineView *>(bench_engine_bare_view(&start, &page));
    });
    bench::showExposed(&main);
    bench::spinFor(1500);
    bench::report("rss_kb_before_menu",
                  static_cast<double>(bench::statusOf(static_cast<int>(getpid()), "VmRSS")));

    bench::CaptionWatch caption(QStringLiteral("Benchmark page"));
    qint64 clicked = 0;
    qint64 loaded = 0;
    const bool chosen = bench::chooseFromMenu(main.menuBar(), view, item, keys, pauseMs,
                                              [&](double openMs, double stallMs) {
                                                  bench::report("menu_open_ms", openMs);
                                                  bench::report("menu_stall_ms", stallMs);
                                                  clicked = bench::nowNs();
                                              });
    if (!chosen || !opened) {
        std::fprintf(stderr, "no web view opened\n");
        return 1;
    }
    const double syncMs = (bench::nowNs() - clicked) / 1e6;
    QObject::connect(opened, &QWebEngineView::loadFinished, &main, [&](bool ok) {
        if (ok && opened->url() == page)
            loaded = bench::nowNs();
    });
    if (!bench::spinUntil([&] { return loaded && caption.seenNs; }, 30000)) {
        std::fprintf(stderr, "the page did not load\n");
        return 1;
    }
    bench::report("click_sync_ms", syncMs);
    bench::report("click_loaded_ms", (loaded - clicked) / 1e6);
    bench::report("click_title_ms", (caption.seenNs - clicked) / 1e6);
    bench::spinFor(200);
    for (QWidget *top : QApplication::topLevelWidgets())
        top->close();
    bench::spinFor(300);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc < 4 || std::strcmp(argv[1], "menu") != 0) {
        std::fprintf(stderr, "usage: %s menu mouse|keys PAUSE_MS\n", argv[0]);
        return 2;
    }
    bench::report("shared_context_at_start", QOpenGLContext::globalShareContext() ? 1 : 0);
    lumivar::test::HttpServer server;
    const QUrl page = bench::serveBenchPage(server);
    if (page.isEmpty()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    return firstWindow(std::strcmp(argv[2], "keys") == 0, std::atoi(argv[3]), page);
}
