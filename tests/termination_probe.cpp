// SPDX-License-Identifier: MIT
// A small program for tst_termination: it handles the termination signals as
// the program does, and closes in the way its one argument names, saying on
// standard output how far it got ("ready", "request", "store-begun",
// "store-done"). A store lasts until a line comes on standard input.
//   termination_probe store        the request closes with a store
//   termination_probe file-close   a store begins before any signal, as File >
//                                  Close begins one; then the event loop runs
//   termination_probe hang-loop    the event loop never runs
//   termination_probe hang-close   the request hangs before any store
//   termination_probe after-store  the request stores at once, then hangs
//   termination_probe slow-close   the request works through steps that take
//                                  far longer than the grace in all, though
//                                  each takes only a part of it, then stores
//   termination_probe slow-hang    the same steps, then it hangs before the
//                                  store
#include "platform/termination.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

void say(const char *what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

void waitForLine() {
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
    }
}

[[noreturn]] void hang() {
    for (;;)
        pause();
}

void store(bool lasting) {
    const platform::TerminationHold hold;
    say("store-begun");
    if (lasting)
        waitForLine();
    say("store-done");
}

// A close that keeps working, as one that closes many windows on a loaded
// machine does: each step is a sign of progress.
void slowSteps() {
    using namespace std::chrono;
    constexpr int kSteps = 30;
    const auto step = milliseconds(platform::TerminationSignals::kStoreGraceMs) / 10;
    for (int i = 0; i < kSteps; ++i) {
        std::this_thread::sleep_for(step);
        platform::markCloseProgress();
    }
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(
            stderr,
            "usage: %s store|file-close|hang-loop|hang-close|after-store|slow-close|slow-hang\n",
            argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const char *mode = argv[1];
    const auto is = [mode](const char *name) {
        return std::strcmp(mode, name) == 0;
    };
    if (!platform::handleTerminationSignals(&app, [&] {
            say("request");
            if (is("hang-close"))
                hang();
            if (is("store"))
                store(true);
            if (is("slow-close") || is("slow-hang"))
                slowSteps();
            if (is("slow-close"))
                store(false);
            if (is("slow-hang"))
                hang();
            if (is("after-store")) {
                store(false);
                hang();
            }
            QCoreApplication::quit();
        }))
        return 3;
    say("ready");
    if (is("hang-loop"))
        hang();
    if (is("file-close"))
        store(true);
    return QCoreApplication::exec();
}
