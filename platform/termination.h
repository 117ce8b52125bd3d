// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>

namespace platform {

struct TerminationState;

// Turns the signals by which a session, a terminal or a service manager asks
// a program to end (SIGTERM, SIGINT, SIGHUP) into a call of `request` on the
// GUI thread, in the event loop, where the program can close as its user
// would. A signal that arrives while no event loop runs (during start-up) is
// kept and handled when the loop starts.
//
// A further signal insists on the end, but never cuts a store short:
// - while a store runs (a TerminationHold exists), it waits for the store's
//   end, and the program then ends at once, by that signal;
// - once a store has ended after the request, it ends the program at once;
// - before that, the program has kStoreGraceMs to begin its store, counted
//   from the signal or from the close's last sign of progress, whichever is
//   later: the request being handled, each markCloseProgress() (each window
//   closed on the way to the store). So a close that keeps working, however
//   long it takes in all, is never cut before its store, and a program that
//   makes no progress for that time (one that hangs before the store, whose
//   user presses Ctrl+C again) is ended by the signal; a thread of the
//   object's own waits out that time.
// The program is then ended by the signal's default action, so that a shell
// or a service manager sees it ended by that signal (status 128 + its number).
// The handling lasts as long as the object. Only one can be active in a
// process at a time: another one installs nothing (installed() is false).
class LUMIVAR_CORE_EXPORT TerminationSignals : public QObject {
public:
    static constexpr int kStoreGraceMs = 1000;

    explicit TerminationSignals(std::function<void()> request, QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    bool installed() const { return mInstalled; }

private:
    std::unique_ptr<TerminationState> mState;
    bool mInstalled = false;
    std::thread mWatch;
};

// The same, owned by `context` and ended when it is destroyed. Call it once,
// after the application object exists.
LUMIVAR_CORE_EXPORT bool handleTerminationSignals(QObject *context, std::function<void()> request);

// The close that a request began has made progress toward its store (e.g.
// it has closed one more window): a further signal that waits to end the
// program gives it kStoreGraceMs more. Call it when a step of a close that
// can take long in all is done, never while waiting for one (a close that
// says it progresses while it does not could not be ended). Without an
// active TerminationSignals it does nothing.
LUMIVAR_CORE_EXPORT void markCloseProgress();

// While one exists, a termination signal does not end the program: a store
// of settings is made whole, with its lock removed, before the program ends.
// Hold it only around the store itself (a program that hangs inside a hold
// cannot be ended by these signals). Without an active TerminationSignals it
// does nothing.
class LUMIVAR_CORE_EXPORT TerminationHold {
public:
    TerminationHold();
    ~TerminationHold();
    TerminationHold(const TerminationHold &) = delete;
    TerminationHold &operator=(const TerminationHold &) = delete;

private:
    TerminationState *mState = nullptr;
};

} // namespace platform
