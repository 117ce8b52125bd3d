// SPDX-License-Identifier: MIT
// What mapping the OpenGL driver and the web engine on two threads at once
// gains over mapping them one after the other, as the browser's preload
// could: the dynamic loader holds one lock through a whole dlopen() (the
// mapping, the relocations, the constructors), so the two take turns.
//   bench_loaderlock serial|parallel
//       maps Mesa's GLX library and its driver, and Qt WebEngine's widgets
//       (with the engine and what it needs), in a process that has Qt's
//       widgets mapped as the program has; prints when each was done and
//       the whole, in ms from the first call.
#include "benchutil.h"

#include <QLibraryInfo>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// As the preload's worker maps: every symbol bound now, never unloaded.
void map(const char *file) {
    if (!::dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
        std::fprintf(stderr, "%s\n", ::dlerror());
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2 || (std::strcmp(argv[1], "serial") != 0 && std::strcmp(argv[1], "parallel"))) {
        std::fprintf(stderr, "usage: %s serial|parallel\n", argv[0]);
        return 2;
    }
    // Qt's widgets are mapped before main(), as they are in the program.
    [[maybe_unused]] const auto widgets = &QWidget::staticMetaObject;
    const QByteArray driver =
        (QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QLatin1String("/dri/swrast_dri.so"))
            .toLocal8Bit();
    double glMs = 0;
    double engineMs = 0;
    const Clock::time_point start = Clock::now();
    auto graphics = [&] {
        map("libGLX_mesa.so.0");
        map(driver.constData());
        glMs = msSince(start);
    };
    auto engine = [&] {
        map("libQt6WebEngineWidgets.so.6");
        engineMs = msSince(start);
    };
    if (std::strcmp(argv[1], "parallel") == 0) {
        std::thread first(graphics);
        std::thread second(engine);
        first.join();
        second.join();
    } else {
        graphics();
        engine();
    }
    const double totalMs = msSince(start);
    bench::report("loader_gl_done_ms", glMs);
    bench::report("loader_engine_done_ms", engineMs);
    bench::report("loader_total_ms", totalMs);
    return 0;
}
