// SPDX-License-Identifier: MIT
#include "termination.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The write end of a socket pair: a signal handler may only do
// async-signal-safe things, so it writes a byte that the event loop reads.
int gSignalWriteFd = -1;

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (gSignalWriteFd >= 0)
        (void)!write(gSignalWriteFd, &byte, 1);
    errno = saved;
}

} // namespace

bool handleTerminationSignals(QObject *context, std::function<void()> request) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return false;
    gSignalWriteFd = fds[0];
    auto *notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [fd = fds[1], request] {
        char buffer[64];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        request();
    });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ok = sigaction(sig, &action, nullptr) == 0 && ok;
    return ok;
}

} // namespace platform
