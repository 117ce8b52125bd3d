// SPDX-License-Identifier: MIT
// Browser windows against bare web views, in one process per run. This program
// links no web engine: like the real program, it brings the engine in only
// with the first window.
//   bench_browser windows lumivar|bare COUNT
//       opens COUNT windows one after the other: for lumivar View > Web Browser
//       of a real main window, which loads the browser plugin from the build
//       tree (LUMIVAR_PLUGIN_DIR) on its first use; for bare a QWebEngineView beside a bare main
//       window, from a module (bench_engine) loaded on the first window after
//       the shared OpenGL context has been made, as the program's host does.
//       Prints the time from the request to the page being loaded for each
//       window, and the resident memory of the whole process tree (engine
//       processes included) once 1, 5 and 20 windows are open and settled.
//   bench_browser menu lumivar|bare mouse|keys PAUSE_MS
//       the first window as a person opens it: the View menu opened (a click
//       on its title, or Alt+V), the pointer on Web Browser, and PAUSE_MS after
//       the menu opened a click on it (or W). Prints the time from that click
//       to the page loaded and to the page's title in the caption, how long
//       the menu took to come up, and what the process had mapped before.
//   bench_browser hover lumivar|nopreload|bare MS
//       the View menu opened by a click on its title, then the pointer moved
//       from item to item every 8 ms for MS ms: prints, for the moves, the
//       time from when each was due to the menu's paint of the new highlight
//       (median, 90th percentile, longest, how many took longer than a 60 Hz
//       frame), while the program preloads the browser; nopreload is the same
//       main window with no plugin to preload, bare a bare main window's menu.
//   bench_browser idle lumivar|bare
//       one window with its page loaded, then nothing: prints "ready" and waits
//       to be ended, while the harness watches its CPU time and wake-ups.
//
// Every window starts at the program's default start address; a request
// interceptor sends any address that is not on 127.0.0.1 to the benchmark's own
// server, so the page is always the local one and nothing leaves the machine.
// For the program the interceptor is installed when its first browser window
// shows, before that window asks for its address.
#include "benchutil.h"
#include "floorwidgets.h"

#include "benchpage.h"
#include "menuuse.h"

#include "app/browserhost.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "toolkit/accessibility.h"

#include <QAction>
#include <QApplication>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstring>
#include <memory>

namespace {

constexpr int kSettleMs = 1500;

QUrl gPage;

// The engine side, loaded on the first window.
QLibrary *engineModule() {
    static QLibrary *module = nullptr;
    if (module)
        return module;
    auto *lib = new QLibrary(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/libbench_engine.so"));
    if (!lib->load()) {
        std::fprintf(stderr, "%s\n", qPrintable(lib->errorString()));
        delete lib;
        return nullptr;
    }
    module = lib;
    return module;
}

// Installs the redirection when the first browser window shows: the window
// has made its page (the engine is up) and has not asked for its address yet.
class RedirectOnFirstWindow : public QObject {
protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() &&
            QLatin1String(o->metaObject()->className()) == QLatin1String("frmBrowser")) {
            qApp->removeEventFilter(this);
            QLibrary *module = engineModule();
            using Redirect = void (*)(const QUrl *);
            auto redirect =
                module ? reinterpret_cast<Redirect>(module->resolve("bench_engine_redirect"))
                       : nullptr;
            if (redirect)
                redirect(&gPage);
        }
        return false;
    }
};

void reportMemory(int windows) {
    const bench::TreeMemory m = bench::treeMemory(static_cast<int>(getpid()));
    bench::report(QStringLiteral("tree_rss_kb_%1").arg(windows), static_cast<double>(m.rssKb));
    bench::report(QStringLiteral("tree_pss_kb_%1").arg(windows), static_cast<double>(m.pssKb));
    bench::report(QStringLiteral("tree_processes_%1").arg(windows), m.processes);
}

bool memoryPoint(int n) {
    return n == 1 || n == 5 || n == 20;
}

bool engineMapped() {
    return bench::readProc(QStringLiteral("/proc/self/maps")).contains("libQt6WebEngine");
}

// Notes when a QWebEngineView has finished loading a page: it is reached
// through its meta-object, as this program does not link the engine.
class LoadWatch : public QObject {
    Q_OBJECT
public:
    LoadWatch(QObject *view, QUrl page)
        : mView(view)
        , mPage(std::move(page)) {
        connect(view, SIGNAL(loadFinished(bool)), this, SLOT(finished(bool)));
    }
    bool loaded = false;
    qint64 loadedNs = 0; // bench::nowNs() at the load's end

private slots:
    void finished(bool ok) {
        if (ok && mView->property("url").toUrl() == mPage) {
            loaded = true;
            loadedNs = bench::nowNs();
        }
    }

private:
    QObject *mView;
    QUrl mPage;
};

double gSyncMs = 0; // the part of the last opening before the event loop ran again
// From the request to the last window's page loaded (stamped at the view's
// loadFinished) and to its caption reading the page's title.
double gLoadedMs = 0;
double gTitleMs = 0;

QWidget *newestBrowserWindow(int before) {
    if (tk::Forms::Count() != before + 1)
        return nullptr;
    return tk::Forms::At(tk::Forms::Count() - 1);
}

QObject *webViewIn(QWidget *window) {
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->inherits("QWebEngineView"))
            return w;
    }
    return nullptr;
}

// Opens one browser window through the main window's View > Web Browser and
// waits for its page; returns the window, or nullptr.
QWidget *openThroughMenu(frmMain &main, const QUrl &page, double &ms) {
    const int before = tk::Forms::Count();
    static RedirectOnFirstWindow *redirect = nullptr;
    if (!redirect) {
        redirect = new RedirectOnFirstWindow;
        qApp->installEventFilter(redirect);
    }
    QElapsedTimer t;
    t.start();
    const qint64 start = bench::nowNs();
    main.mnuViewWebBrowser->trigger();
    gSyncMs = t.nsecsElapsed() / 1e6;
    QWidget *w = newestBrowserWindow(before);
    QObject *view = w ? webViewIn(w) : nullptr;
    if (!view)
        return nullptr;
    LoadWatch watch(view, page);
    bench::CaptionOf caption(w, QStringLiteral("Benchmark page"));
    if (!bench::spinUntil([&] { return watch.loaded; }, 30000))
        return nullptr;
    ms = t.nsecsElapsed() / 1e6;
    bench::spinUntil([&] { return caption.seenNs != 0; }, 10000);
    gTitleMs = caption.seenNs ? (caption.seenNs - start) / 1e6 : -1;
    gLoadedMs = (watch.loadedNs - start) / 1e6;
    // The window settles: its busy timer stops by itself.
    bench::spinUntil(
        [w] {
            for (QTimer *timer : w->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
                if (timer->isActive() && timer->interval() == 5)
                    return false;
            return true;
        },
        10000);
    return w;
}

// The floor's window, the page asked for: the shared OpenGL context first,
// as the program's loader makes it, then the module that holds the bare
// view. Null when the module is not there.
QWidget *bareView(const QUrl &page) {
    browserhost::ensureSharedOpenGLContext();
    QLibrary *module = engineModule();
    using BareView = QWidget *(*)(const QUrl *, const QUrl *);
    auto open =
        module ? reinterpret_cast<BareView>(module->resolve("bench_engine_bare_view")) : nullptr;
    const QUrl startAddress(DefaultStartAddress);
    return open ? open(&startAddress, &page) : nullptr;
}

// The floor's first window, waited for until its page is loaded.
QWidget *openBare(const QUrl &page, double &ms) {
    QElapsedTimer t;
    t.start();
    const qint64 start = bench::nowNs();
    QWidget *view = bareView(page);
    if (!view)
        return nullptr;
    LoadWatch watch(view, page);
    bench::CaptionOf caption(view, QStringLiteral("Benchmark page"));
    gSyncMs = t.nsecsElapsed() / 1e6;
    if (!bench::spinUntil([&] { return watch.loaded; }, 30000))
        return nullptr;
    ms = t.nsecsElapsed() / 1e6;
    bench::spinUntil([&] { return caption.seenNs != 0; }, 10000);
    gTitleMs = caption.seenNs ? (caption.seenNs - start) / 1e6 : -1;
    gLoadedMs = (watch.loadedNs - start) / 1e6;
    return view;
}

int windows(bool lumivar, int count, const QUrl &page) {
    std::unique_ptr<frmMain> main;
    std::unique_ptr<bench::BareMainWindow> bareMain;
    if (lumivar) {
        main = std::make_unique<frmMain>();
        browserhost::attach(*main);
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
    bench::report("engine_mapped_before", engineMapped() ? 1 : 0);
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
        bench::report(QStringLiteral("window_loaded_ms_%1").arg(n), gLoadedMs);
        bench::report(QStringLiteral("window_title_ms_%1").arg(n), gTitleMs);
        if (n == 1)
            bench::report("window_sync_ms_1", gSyncMs);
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

// Libraries a main window that has opened no browser window should not map:
// the web engine's, the OpenGL driver's (Mesa's, with LLVM; not the dispatch
// libraries Qt Gui itself links) and the browser plugin.
int engineOrGraphicsMapped() {
    QSet<QByteArray> files;
    for (const QByteArray &line : bench::readProc(QStringLiteral("/proc/self/maps")).split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash);
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        if (name.startsWith("libQt6WebEngine") || name.startsWith("libGLX_mesa") ||
            name.startsWith("libLLVM") || name.startsWith("libglapi") || path.contains("/dri/") ||
            name.startsWith("liblumivarbrowser"))
            files.insert(path);
    }
    return static_cast<int>(files.size());
}

// A main window with a View menu that holds Web Browser, shown: the
// program's own, composed with the browser's host, or a bare one whose View
// menu has `bareItems`.
struct MenuWindow {
    std::unique_ptr<frmMain> main;
    std::unique_ptr<bench::BareMainWindow> bare;
    QMenuBar *bar = nullptr;
    QMenu *view = nullptr;
    QAction *webBrowser = nullptr;
};

MenuWindow showMenuWindow(bool lumivar, const QStringList &bareItems) {
    MenuWindow w;
    if (lumivar) {
        w.main = std::make_unique<frmMain>();
        browserhost::attach(*w.main);
        w.main->Load();
        w.main->Show();
        bench::spinUntil([&] { return w.main->windowHandle()->isExposed(); }, 10000);
        w.bar = w.main->menuBar;
        w.view = w.main->mnuView;
        w.webBrowser = w.main->mnuViewWebBrowser;
        return w;
    }
    w.bare = std::make_unique<bench::BareMainWindow>();
    w.bare->resize(433, 433);
    w.view = w.bare->menuBar()->addMenu(QStringLiteral("&View"));
    for (const QString &text : bareItems) {
        QAction *item = w.view->addAction(text);
        if (text == QLatin1String("&Web Browser"))
            w.webBrowser = item;
    }
    w.bar = w.bare->menuBar();
    bench::showExposed(w.bare.get());
    return w;
}

int menu(bool lumivar, bool keys, int pauseMs, const QUrl &page) {
    MenuWindow shown = showMenuWindow(lumivar, {QStringLiteral("&Web Browser")});
    QMenuBar *bar = shown.bar;
    QMenu *view = shown.view;
    QAction *item = shown.webBrowser;
    QWidget *opened = nullptr;
    if (!lumivar) {
        // As openBare, without waiting for the page.
        QObject::connect(item, &QAction::triggered, shown.bare.get(),
                         [&] { opened = bareView(page); });
    }
    bench::spinFor(kSettleMs);
    bench::report("rss_kb_before_menu",
                  static_cast<double>(bench::statusOf(static_cast<int>(getpid()), "VmRSS")));
    bench::report("mapped_before_menu", engineOrGraphicsMapped());

    static RedirectOnFirstWindow *redirect = nullptr;
    if (lumivar) {
        redirect = new RedirectOnFirstWindow;
        qApp->installEventFilter(redirect);
    }
    bench::CaptionWatch caption(QStringLiteral("Benchmark page"));
    const int before = tk::Forms::Count();
    qint64 clicked = 0;
    const bool chosen =
        bench::chooseFromMenu(bar, view, item, keys, pauseMs, [&](double openMs, double stallMs) {
            bench::report("menu_open_ms", openMs);
            bench::report("menu_stall_ms", stallMs);
            clicked = bench::nowNs();
        });
    if (!chosen) {
        std::fprintf(stderr, "the View menu did not open\n");
        return 1;
    }
    const double syncMs = (bench::nowNs() - clicked) / 1e6;
    QWidget *window = lumivar ? newestBrowserWindow(before) : opened;
    QObject *webView = window ? (lumivar ? webViewIn(window) : window) : nullptr;
    if (!webView) {
        std::fprintf(stderr, "no browser window opened\n");
        return 1;
    }
    LoadWatch watch(webView, page);
    if (!bench::spinUntil([&] { return watch.loaded && caption.seenNs; }, 30000)) {
        std::fprintf(stderr, "the page did not load\n");
        return 1;
    }
    bench::report("click_sync_ms", syncMs);
    bench::report("click_loaded_ms", (watch.loadedNs - clicked) / 1e6);
    bench::report("click_title_ms", (caption.seenNs - clicked) / 1e6);
    bench::spinFor(200);
    if (shown.main)
        shown.main->close();
    for (QWidget *top : QApplication::topLevelWidgets())
        top->close();
    bench::spinFor(300);
    return 0;
}

int hover(const QString &which, int ms) {
    if (which == QLatin1String("nopreload"))
        qputenv("LUMIVAR_PLUGIN_DIR", "/nonexistent-plugin-directory");
    MenuWindow shown =
        showMenuWindow(which != QLatin1String("bare"),
                       {QStringLiteral("&Toolbar"), QStringLiteral("Status &Bar"),
                        QStringLiteral("&Web Browser"), QStringLiteral("&Options...")});
    QMenuBar *bar = shown.bar;
    QMenu *view = shown.view;
    bench::spinFor(kSettleMs);
    QWidget *top = bar->window();
    top->activateWindow();
    bench::spinUntil([top] { return top->isActiveWindow(); }, 5000);

    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Paint && static_cast<QWidget *>(o)->windowHandle() &&
                static_cast<QWidget *>(o)->windowHandle()->isExposed())
                ++count;
            return false;
        }
    } paints;
    view->installEventFilter(&paints);
    const QPoint title = bar->actionGeometry(view->menuAction()).center();
    bench::mouse(bar, title, QEvent::MouseMove, Qt::NoButton);
    bench::mouse(bar, title, QEvent::MouseButtonPress, Qt::LeftButton);
    bench::mouse(bar, title, QEvent::MouseButtonRelease, Qt::NoButton);
    const qint64 opened = bench::nowNs();
    if (!bench::spinUntil([&] { return paints.count > 0; }, 10000)) {
        std::fprintf(stderr, "the View menu did not open\n");
        return 1;
    }
    QList<QAction *> items;
    for (QAction *a : view->actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu())
            items << a;
    }
    // Each move is due 8 ms after the one before; its frame runs from when it
    // was due to the paint of its highlight, so that a GUI thread held up
    // between two moves shows in the move that had to wait.
    std::vector<double> frames;
    const qint64 first = bench::nowNs();
    for (int i = 0; (bench::nowNs() - opened) / 1e6 < ms; ++i) {
        const qint64 due = first + qint64(i) * 8000000;
        bench::spinUntil([&] { return bench::nowNs() >= due; }, 1000);
        const int before = paints.count;
        bench::mouse(view, view->actionGeometry(items.at(i % items.size())).center(),
                     QEvent::MouseMove, Qt::NoButton);
        bench::spinUntil([&] { return paints.count > before; }, 2000);
        frames.push_back((bench::nowNs() - due) / 1e6);
        // A move held up past its successor's time: that one is due now.
        while (first + qint64(i + 1) * 8000000 < bench::nowNs() - 8000000)
            ++i;
    }
    std::sort(frames.begin(), frames.end());
    bench::report("hover_moves", static_cast<double>(frames.size()));
    bench::report("hover_frame_ms_median", bench::median(frames));
    bench::report("hover_frame_ms_p90", frames.empty() ? 0 : frames[frames.size() * 9 / 10]);
    bench::report("hover_frame_ms_max", frames.empty() ? 0 : frames.back());
    bench::report("hover_frames_over_16ms",
                  static_cast<double>(std::count_if(frames.begin(), frames.end(),
                                                    [](double f) { return f > 16.7; })));
    view->removeEventFilter(&paints);
    view->hide();
    bench::spinFor(300);
    if (shown.main)
        shown.main->close();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    bench::spinFor(300);
    return 0;
}

int idle(bool lumivar, const QUrl &page) {
    std::unique_ptr<frmMain> main;
    std::unique_ptr<bench::BareMainWindow> bareMain;
    double ms = 0;
    if (lumivar) {
        main = std::make_unique<frmMain>();
        browserhost::attach(*main);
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
    // The plugin built with this benchmark, unless another is named.
    if (qEnvironmentVariableIsEmpty("LUMIVAR_PLUGIN_DIR"))
        qputenv("LUMIVAR_PLUGIN_DIR", LUMIVAR_BENCH_PLUGIN_DIR);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivar"));
    tk::Application owner;
    tk::installAccessibility();
    browserhost::install(owner);

    lumivar::test::HttpServer server;
    const QUrl page = bench::serveBenchPage(server);
    if (page.isEmpty()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    gPage = page;

    const char *mode = argc > 1 ? argv[1] : "";
    const bool lumivar = argc > 2 && std::strcmp(argv[2], "lumivar") == 0;
    if (std::strcmp(mode, "windows") == 0 && argc > 3)
        return windows(lumivar, std::atoi(argv[3]), page);
    if (std::strcmp(mode, "idle") == 0 && argc > 2)
        return idle(lumivar, page);
    if (std::strcmp(mode, "hover") == 0 && argc > 3)
        return hover(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (std::strcmp(mode, "menu") == 0 && argc > 4)
        return menu(lumivar, std::strcmp(argv[3], "keys") == 0, std::atoi(argv[4]), page);
    std::fprintf(stderr,
                 "usage: %s windows lumivar|bare COUNT | idle lumivar|bare | menu lumivar|bare "
                 "mouse|keys PAUSE_MS | hover lumivar|nopreload|bare MS\n",
                 argv[0]);
    return 2;
}

#include "bench_browser.moc"
