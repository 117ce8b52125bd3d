// SPDX-License-Identifier: MIT
// The web-engine side of bench_browser, loaded at run time (QLibrary) so that
// bench_browser itself never links or maps the engine: the program and its
// floor both bring the engine into a process that had not loaded it.
//   bench_engine_redirect   for the real program: sends the browser window's
//                           requests to the benchmark's server
//   bench_engine_bare_view  for the floor: a bare QWebEngineView of a browser
//                           window's size, shown and loading `start`, named
//                           by the page's title at the load's end
#include "localredirect.h"

#include <QWebEngineView>

#include <unistd.h>

extern "C" {

Q_DECL_EXPORT void bench_engine_redirect(const QUrl *target) {
    bench::redirectToLocalServer(*target);
}

Q_DECL_EXPORT QWidget *bench_engine_bare_view(const QUrl *start, const QUrl *target) {
    // What the browser plugin does before its first window: as root the
    // engine starts only without its sandbox.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
    bench::redirectToLocalServer(*target);
    auto *view = new QWebEngineView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    // The size of a browser window (6540 x 5130 twips), so both put as many
    // pixels on the screen.
    view->resize(436, 342);
    // Its caption is the page's title once the load has ended, and a word
    // of its own while it loads, as a browser window's caption is: both sides
    // name their window at the same point of the load.
    QObject::connect(view, &QWebEngineView::loadStarted, view,
                     [view] { view->setWindowTitle(QStringLiteral("Working...")); });
    QObject::connect(view, &QWebEngineView::loadFinished, view,
                     [view] { view->setWindowTitle(view->title()); });
    view->show();
    view->load(*start);
    return view;
}

} // extern "C"
