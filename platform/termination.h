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
// - before that, the program has kStoreGraceMs to begin its store; a
//   program that has not begun it by then (one that hangs before the store,
//   whose user presses Ctrl+C again) is ended by the signal; a thread of the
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

// While one exists, a termination signal does not end the program: a store
// of settings is made whole, with its lock removed, before the program ends.
// Hold it only around the store itself (a program that hangs inside a hold
// cannot be ended by these signals). Without an active TerminationSignals it
// does nothing; the active one must outlive it.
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
