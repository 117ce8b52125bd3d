// SPDX-License-Identifier: MIT
// The main window's first placement under a window manager.
#include "framesettle.h"

#include "toolkit/windowstyle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// How long the window manager may take to tell its frame before the first show.
constexpr int kFrameAnswerMs = 500;
// How long after the window is first exposed the manager may still move it.
constexpr int kSettleMs = 2000;
// How long a shown window may wait to be mapped at all.
constexpr int kMapMs = 10000;
constexpr int kPollMs = 25;
// The placement counts once it has held for this many checks in a row.
constexpr int kPlacedChecks = 4;
// A window manager that will not give the window its placement is not fought.
constexpr int kMaxCorrections = 3;

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

FrameSettle::FrameSettle(QWidget *window)
    : QObject(window)
    , mWindow(window) {}

void FrameSettle::prepare() {
    tk::NativeTopLevel(mWindow);
    if (onX11()) {
        const tk::FrameExtents extents = tk::RequestFrameExtents(mWindow, kFrameAnswerMs);
        mWatch = extents.managed;
        if (extents.known) {
            mFrame = extents.margins;
            mFrameKnown = true;
        }
    }
    const QMargins f = frame();
    mRequested = QRect(mWindow->geometry().topLeft() - QPoint(f.left(), f.top()),
                       mWindow->size().grownBy(f));
    mPending = true;
}

QMargins FrameSettle::frame() const {
    if (mFrameKnown)
        return mFrame;
    const QWindow *handle = mWindow->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void FrameSettle::request(const QRect &outer) {
    if (!mPending)
        return;
    mRequested = outer;
    place();
}

// The client rectangle is set directly, converted with the frame known here,
// rather than through a frame-inclusive move: that one is converted with the
// frame the windowing system reports, which before the window is mapped can be
// none at all.
void FrameSettle::place() {
    const QMargins f = frame();
    const QSize client(std::max(0, mRequested.width() - f.left() - f.right()),
                       std::max(0, mRequested.height() - f.top() - f.bottom()));
    const QRect target(mRequested.topLeft() + QPoint(f.left(), f.top()), client);
    mPlacedWith = f;
    if (mWindow->geometry() != target)
        mWindow->setGeometry(target);
    // A hidden widget keeps its geometry to itself until it is shown; the
    // native window takes it now, so that the window manager never sees the
    // size the window was created with.
    QWindow *handle = mWindow->windowHandle();
    if (handle && !mWindow->isVisible() && handle->geometry() != target)
        handle->setGeometry(target);
}

void FrameSettle::start() {
    if (!mPending)
        return;
    if (!mWatch || !mWindow->windowHandle()) {
        // Client-side decorations (Wayland) are made when the window is
        // shown, so the frame may be told only now; the outer size asked for
        // is kept with it. The compositor places the window itself.
        const QWindow *handle = mWindow->windowHandle();
        if (!mFrameKnown && handle && handle->frameMargins() != mPlacedWith)
            place();
        finish();
        return;
    }
    mClock.start();
    mWindow->windowHandle()->installEventFilter(this);
    mPoll = new QTimer(this);
    mPoll->setInterval(kPollMs);
    connect(mPoll, &QTimer::timeout, this, &FrameSettle::check);
    mPoll->start();
    check();
}

bool FrameSettle::eventFilter(QObject *watched, QEvent *event) {
    if (mPending && watched == mWindow->windowHandle() &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        // After the event has been handled, when the frame may be known.
        QTimer::singleShot(0, this, &FrameSettle::check);
    }
    return QObject::eventFilter(watched, event);
}

void FrameSettle::check() {
    if (!mPending)
        return;
    QWindow *handle = mWindow->windowHandle();
    // Hidden, closed, maximized or minimized: the placement asked for is over.
    if (!handle || !mWindow->isVisible() ||
        (mWindow->windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        finish();
        return;
    }
    if (!mExposed && handle->isExposed()) {
        mExposed = true;
        mClock.restart();
    }
    if (mClock.elapsed() > (mExposed ? kSettleMs : kMapMs)) {
        finish();
        return;
    }
    const QMargins told = handle->frameMargins();
    const QRect seen = mWindow->frameGeometry();
    const bool stable = seen == mLastSeen;
    mLastSeen = seen;
    if (!mExposed || told.isNull())
        return; // not framed yet
    mPlacedChecks = seen == mRequested ? mPlacedChecks + 1 : 0;
    if (mPlacedChecks >= kPlacedChecks) {
        finish();
        return;
    }
    if (mPlacedChecks > 0 || !stable)
        return; // placed, or the manager is still moving the window
    // The window has come to rest elsewhere: the frame differs from the one
    // it was placed with, or the manager did not take the placement.
    if (mCorrections >= kMaxCorrections) {
        finish();
        return;
    }
    ++mCorrections;
    mFrame = told;
    mFrameKnown = true;
    place();
}

void FrameSettle::finish() {
    mPending = false;
    if (mPoll) {
        mPoll->stop();
        mPoll->deleteLater();
        mPoll = nullptr;
    }
    if (QWindow *handle = mWindow->windowHandle())
        handle->removeEventFilter(this);
    emit settled();
}
