// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>

class QTimer;
class QWidget;

// The first placement of a top-level window whose outer rectangle, frame
// included, is set while it is still hidden.
//
// Under an X11 window manager the frame is drawn by the manager, which tells
// its size only when asked or once it maps the window. Before the first show
// the manager is asked for the frame, so the window maps once at the outer
// size and place asked for. What the manager does to the window while it maps
// it is then watched until the placement has held for a moment: a size or
// place it passes through is not the window's placement, and a frame that
// differs from the one told is corrected for. Without a window manager, with
// one that never answers, and on other platforms (Wayland, where the
// compositor places windows; offscreen) nothing waits for long: the placement
// is final when the window is shown, or when a short watch runs out.
class FrameSettle : public QObject {
    Q_OBJECT

public:
    explicit FrameSettle(QWidget *window);

    // Before the first show: creates the native window, learns the frame and
    // starts keeping the requested outer rectangle (the window's current one).
    void prepare();
    // After the first show: watches the window until its placement holds.
    void start();

    // From prepare() until the placement has held (or the watch ran out).
    bool pending() const { return mPending; }
    // The outer rectangle asked for; while pending, the window's placement.
    QRect requested() const { return mRequested; }
    // Asks for this outer rectangle and gives the window the matching client
    // rectangle. Only while pending.
    void request(const QRect &outer);
    // The frame an outer rectangle is converted with.
    QMargins frame() const;

signals:
    // The watch has ended; the window's own geometry is its placement now.
    void settled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void check();
    void finish();

    QWidget *mWindow;
    QTimer *mPoll = nullptr;
    QElapsedTimer mClock;
    QRect mRequested;
    QRect mLastSeen;
    QMargins mFrame;
    QMargins mPlacedWith;
    bool mFrameKnown = false;
    bool mPending = false;
    bool mWatch = false;
    bool mExposed = false;
    int mCorrections = 0;
    int mPlacedChecks = 0;
};
