// SPDX-License-Identifier: MIT
#include "preload.h"

namespace platform {

Preload::~Preload() {
    waitForPreload();
    if (mThread.joinable())
        mThread.join();
}

void Preload::start(Work work) {
    const std::lock_guard locker(mMutex);
    mQueue.push_back(std::move(work));
    if (mRunning)
        return; // the thread takes it after what it is doing
    mRunning = true;
    // A thread that found nothing more to do has ended, or is ending: it
    // takes the lock no more.
    if (mThread.joinable())
        mThread.join();
    mThread = std::thread(&Preload::run, this);
}

void Preload::run() {
    for (;;) {
        Work work;
        {
            const std::lock_guard locker(mMutex);
            if (mQueue.empty()) {
                mRunning = false;
                mFinished.notify_all();
                return;
            }
            work = std::move(mQueue.front());
            mQueue.pop_front();
        }
        work();
    }
}

bool Preload::running() const {
    const std::lock_guard locker(mMutex);
    return mRunning;
}

void Preload::waitForPreload() {
    std::unique_lock locker(mMutex);
    if (!mRunning)
        return;
    if (std::function<void()> hook = mWaitHook) {
        locker.unlock();
        hook();
        locker.lock();
    }
    mFinished.wait(locker, [this] { return !mRunning; });
}

void Preload::setWaitHook(std::function<void()> hook) {
    const std::lock_guard locker(mMutex);
    mWaitHook = std::move(hook);
}

} // namespace platform
