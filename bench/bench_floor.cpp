// SPDX-License-Identifier: MIT
// The floors of the start-up figures, each in a process of its own:
//   bench_floor main     a bare main window; prints when it is shown and on the
//                        screen, then stays until it is ended
//   bench_floor close    the same with a File menu whose Close ends it
//   bench_floor repaint  a bare splash repainted 15000 times; prints the time
//   bench_floor splash   a bare splash; prints when it is shown and on the
//                        screen (its first pixel), then ends
#include "benchutil.h"
#include "floorwidgets.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <cstring>

namespace {

void stage(const char *name, const QElapsedTimer &clock) {
    std::fprintf(stderr, "floor-startup %s %lld %lld\n", name,
                 static_cast<long long>(clock.nsecsElapsed() / 1000), bench::monotonicUs());
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const char *mode = argc > 1 ? argv[1] : "main";

    if (std::strcmp(mode, "main") == 0) {
        bench::BareMainWindow window;
        window.move(67, 67);
        window.resize(433, 433);
        window.show();
        stage("shown", clock);
        bench::spinUntil([&] { return window.windowHandle()->isExposed(); }, 10000);
        stage("exposed", clock);
        bench::report("logical_dpi", window.logicalDpiX());
        return QApplication::exec();
    }
    if (std::strcmp(mode, "splash") == 0) {
        bench::BareSplash splash;
        splash.show();
        stage("shown", clock);
        bench::spinUntil([&] { return splash.windowHandle()->isExposed(); }, 10000);
        stage("exposed", clock);
        return 0;
    }
    // The bare main window with a File menu whose Close closes it: the floor
    // of the close, from the key on Close to the window gone and the exit.
    if (std::strcmp(mode, "close") == 0) {
        bench::BareMainWindow window;
        QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
        QObject::connect(file->addAction(QStringLiteral("&Close")), &QAction::triggered, &window,
                         &QWidget::close);
        window.move(67, 67);
        window.resize(433, 433);
        window.show();
        stage("shown", clock);
        bench::spinUntil([&] { return window.windowHandle()->isExposed(); }, 10000);
        stage("exposed", clock);
        return QApplication::exec();
    }
    if (std::strcmp(mode, "repaint") == 0) {
        bench::BareSplash splash;
        if (!bench::showExposed(&splash))
            return 1;
        constexpr int kRepaints = 15000;
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= kRepaints; ++i)
            splash.repaint();
        bench::report("floor_repaints_us", t.nsecsElapsed() / 1000.0);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
}
