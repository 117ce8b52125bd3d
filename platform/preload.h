// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Work begun now on a thread of its own and waited for before its result is
// first used: the settings file read while the splash repaints, the browser
// plugin mapped while the user reads the View menu.
//
// Each piece of work reads and computes into its own locals and publishes
// what it made under its owner's lock as its last step, so that no lock is
// held while it reads. Work handed in while earlier work still runs runs
// after it on the same thread: a second request is served, never dropped.
class LUMIVAR_CORE_EXPORT Preload {
public:
    using Work = std::function<void()>;

    Preload() = default;
    // Waits for the work handed in.
    ~Preload();
    Preload(const Preload &) = delete;
    Preload &operator=(const Preload &) = delete;

    // Has `work` run on the preload's thread, after what was handed in before.
    void start(Work work);
    // Whether work handed in has not finished yet.
    bool running() const;
    // Returns once every piece of work handed in so far has finished; at once
    // when none is left. Any thread but the preload's own may wait.
    void waitForPreload();
    // Runs `hook` on a thread that is about to wait in waitForPreload() for
    // work still running, just before it blocks (for a test that acts while
    // someone waits: it then knows the wait has begun).
    void setWaitHook(std::function<void()> hook);

private:
    void run();

    mutable std::mutex mMutex;
    std::condition_variable mFinished;
    std::deque<Work> mQueue;
    bool mRunning = false;
    std::thread mThread;
    std::function<void()> mWaitHook;
};

} // namespace platform
