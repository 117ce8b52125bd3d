// SPDX-License-Identifier: MIT
#include "termination.h"

#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

// What the signal handler, the holds and the watch thread share. The state is
// one word that each of them changes only by compare-and-swap, so that no
// store begins once the program is being ended, and no end comes while a
// store runs, whichever thread a signal is delivered to.
struct TerminationState {
    // A first signal asked the program to close.
    static constexpr unsigned kRequested = 1u;
    // A store ended after that request: nothing is left to keep.
    static constexpr unsigned kStored = 2u;
    // The program is being ended by a signal: no store may begin.
    static constexpr unsigned kEnding = 4u;
    // The further signal that waits to end the program, if any.
    static constexpr unsigned kSignalShift = 8;
    static constexpr unsigned kSignalMask = 0xffu << kSignalShift;
    // The stores under way are counted from here up.
    static constexpr unsigned kHoldUnit = 1u << 16;

    std::atomic<unsigned> word{0};
    // When the close last showed progress (steady clock, nanoseconds): the
    // grace of a further signal runs from the later of that and the signal.
    std::atomic<std::int64_t> progress{0};
    // The handler writes a byte that the event loop reads (a signal handler
    // may only do async-signal-safe things).
    int requestRead = -1;
    int requestWrite = -1;
    // Wakes the watch thread: a further signal came before any store.
    int watchRead = -1;
    int watchWrite = -1;
};

namespace {

using State = TerminationState;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char kQuitWatch = 'q';

static_assert(std::atomic<unsigned>::is_always_lock_free);
static_assert(std::atomic<TerminationState *>::is_always_lock_free);
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

using Clock = std::chrono::steady_clock;

// The active handling. A signal handler receives nothing but the signal's
// number, so this is its only way to reach the object.
std::atomic<TerminationState *> gActive{nullptr};

int waitingSignal(unsigned word) {
    return int((word & State::kSignalMask) >> State::kSignalShift);
}

unsigned holds(unsigned word) {
    return word / State::kHoldUnit;
}

// Ends the program by the signal's default action, as if no handler had been
// set: the shell or the service manager sees it ended by that signal.
[[noreturn]] void endBySignal(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    // Inside the handler of this signal, it is blocked until the handler
    // returns; the default action must come now.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void onSignal(int sig) {
    const int saved = errno;
    State *state = gActive.load();
    unsigned word = state ? state->word.load() : State::kEnding;
    for (;;) {
        if (word & State::kEnding)
            break;
        if (!(word & State::kRequested)) {
            // The first: the program closes as File > Close closes it.
            if (state->word.compare_exchange_weak(word, word | State::kRequested)) {
                const char byte = 1;
                (void)!write(state->requestWrite, &byte, 1);
                break;
            }
            continue;
        }
        if ((word & State::kStored) && holds(word) == 0) {
            // Everything is stored: the program ends now.
            if (state->word.compare_exchange_weak(word, word | State::kEnding))
                endBySignal(sig);
            continue;
        }
        // A store runs, or none has run yet: the signal waits for the store's
        // end, or for the watch thread to find that none began in time.
        const unsigned next =
            waitingSignal(word) ? word : word | (unsigned(sig) << State::kSignalShift);
        if (state->word.compare_exchange_weak(word, next)) {
            if (holds(word) == 0) {
                const char byte = 1;
                (void)!write(state->watchWrite, &byte, 1);
            }
            break;
        }
    }
    errno = saved;
}

// A further signal came before any store: unless a store runs now (whose end
// then ends the program), the program is ended by that signal.
void endUnlessStoring(State *state) {
    unsigned word = state->word.load();
    for (;;) {
        const int sig = waitingSignal(word);
        if ((word & State::kEnding) || holds(word) > 0 || sig == 0)
            return;
        if (state->word.compare_exchange_weak(word, word | State::kEnding))
            endBySignal(sig);
    }
}

void noteProgress(State *state) {
    state->progress.store(Clock::now().time_since_epoch().count());
}

// The watch thread: woken by a further signal that came before any store, it
// gives the program kStoreGraceMs to begin one, counted again from each sign
// of progress of its close.
void watch(State *state) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    const auto grace = std::chrono::milliseconds(TerminationSignals::kStoreGraceMs);
    bool armed = false;
    Clock::time_point deadline;
    for (;;) {
        int timeout = -1;
        if (armed) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            timeout = int(std::max<decltype(left)>(left, 0));
        }
        pollfd wake{state->watchRead, POLLIN, 0};
        const int ready = poll(&wake, 1, timeout);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready == 0) {
            // The close has worked within the grace: it is given the grace
            // again from then.
            const Clock::time_point progress{Clock::duration(state->progress.load())};
            if (progress + grace > deadline) {
                deadline = progress + grace;
                continue;
            }
            armed = false;
            endUnlessStoring(state);
            continue;
        }
        char bytes[64];
        ssize_t n;
        while ((n = read(state->watchRead, bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (bytes[i] == kQuitWatch)
                    return;
            }
            if (!armed) {
                armed = true;
                deadline = Clock::now() + grace;
            }
        }
    }
}

void closeFd(int &fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> request, QObject *parent)
    : QObject(parent)
    , mState(std::make_unique<State>()) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0)
        return;
    mState->requestWrite = pair[0];
    mState->requestRead = pair[1];
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    mState->watchRead = pipeFds[0];
    mState->watchWrite = pipeFds[1];
    State *none = nullptr;
    if (!gActive.compare_exchange_strong(none, mState.get()))
        return;

    auto *notifier = new QSocketNotifier(mState->requestRead, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [state = mState.get(), request = std::move(request)] {
                char buffer[64];
                while (read(state->requestRead, buffer, sizeof buffer) > 0) {
                }
                // The request is being handled: the close has begun.
                noteProgress(state);
                request();
            });
    mWatch = std::thread(watch, mState.get());

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int sig : kSignals)
        ok = sigaction(sig, &action, nullptr) == 0 && ok;
    mInstalled = ok;
}

TerminationSignals::~TerminationSignals() {
    State *mine = mState.get();
    const bool published = gActive.load() == mine;
    if (published) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        for (int sig : kSignals)
            sigaction(sig, &action, nullptr);
        gActive.compare_exchange_strong(mine, nullptr);
    }
    if (mWatch.joinable()) {
        const char byte = kQuitWatch;
        while (write(mState->watchWrite, &byte, 1) < 0 && (errno == EINTR || errno == EAGAIN)) {
        }
        mWatch.join();
    }
    if (published) {
        // A handler that began on another thread before the signals were
        // reset may still be using the state and writing to its descriptors,
        // and nothing can tell when it is done. So the state, once the
        // handler could reach it, is never freed, and its descriptors stay
        // open for the rest of the process (a write to a pipe or socket
        // whose other end is closed would raise SIGPIPE). There is one such
        // handling in a run.
        (void)mState.release();
        return;
    }
    closeFd(mState->requestRead);
    closeFd(mState->requestWrite);
    closeFd(mState->watchRead);
    closeFd(mState->watchWrite);
}

bool handleTerminationSignals(QObject *context, std::function<void()> request) {
    auto *handling = new TerminationSignals(std::move(request), context);
    if (handling->installed())
        return true;
    delete handling;
    return false;
}

void markCloseProgress() {
    if (State *state = gActive.load())
        noteProgress(state);
}

TerminationHold::TerminationHold()
    : mState(gActive.load()) {
    if (!mState)
        return;
    unsigned word = mState->word.load();
    for (;;) {
        if (word & State::kEnding) {
            // Another thread is ending the program by a signal at this
            // moment: the store must not begin.
            for (;;)
                pause();
        }
        if (mState->word.compare_exchange_weak(word, word + State::kHoldUnit))
            return;
    }
}

TerminationHold::~TerminationHold() {
    if (!mState)
        return;
    unsigned word = mState->word.load();
    for (;;) {
        unsigned next = word - State::kHoldUnit;
        int sig = 0;
        if (holds(next) == 0) {
            if (next & State::kRequested)
                next |= State::kStored;
            sig = waitingSignal(next);
            if (sig)
                next |= State::kEnding;
        }
        if (mState->word.compare_exchange_weak(word, next)) {
            // The store is whole and its lock gone: a signal that waited for
            // it ends the program now.
            if (sig)
                endBySignal(sig);
            return;
        }
    }
}

} // namespace platform
