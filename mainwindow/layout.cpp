// SPDX-License-Identifier: MIT
// frmMain: outer placement, the pane layout, the resize handler and the splitter drag.
#include "frmmain.h"

#include "toolkit/clientarea.h"
#include "toolkit/controlerror.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <cmath>

using namespace tk::twips;
using tk::guarded;

namespace {

constexpr double kMinWindowWidth = 3000;
constexpr double kSplitMargin = 1500;
constexpr double kPaneGap = 40;
constexpr double kListWidthAllowance = 140;
constexpr double kListTitleIndent = 20;
constexpr double kListTitleShrink = 40;
constexpr double kPreviewMargin = 500;
constexpr double kPreviewShortfall = 20;
// How long after the first show a window manager may take to frame the window.
constexpr int kFrameSettleMs = 2000;
// A window manager that will not give the window its placement is not fought.
constexpr int kMaxFrameCorrections = 3;
constexpr int kPlacedChecks = 4;

} // namespace

// --- outer placement ------------------------------------------------------

double frmMain::Left() const {
    return fromPixelsX(frameGeometry().x());
}
double frmMain::Top() const {
    return fromPixelsY(frameGeometry().y());
}
double frmMain::Width() const {
    return fromPixelsX(frameGeometry().width());
}
double frmMain::Height() const {
    return fromPixelsY(frameGeometry().height());
}
double frmMain::ScaleHeight() const {
    return fromPixelsY(mClient->height());
}

void frmMain::SetLeft(double twips) {
    tk::CheckPosition(twips);
    move(toPixelsX(twips), frameGeometry().y());
    if (!isVisible())
        mRequestedOuter.moveLeft(toPixelsX(twips));
}

void frmMain::SetTop(double twips) {
    tk::CheckPosition(twips);
    move(frameGeometry().x(), toPixelsY(twips));
    if (!isVisible())
        mRequestedOuter.moveTop(toPixelsY(twips));
}

void frmMain::SetWidth(double twips) {
    setOuterSize(Qt::Horizontal, twips);
}
void frmMain::SetHeight(double twips) {
    setOuterSize(Qt::Vertical, twips);
}

// The outer size is the client size plus the frame the window manager draws.
void frmMain::setOuterSize(Qt::Orientation which, double twips) {
    tk::CheckPosition(twips);
    if (twips < 0)
        throw tk::ControlError(QStringLiteral("Invalid property value: size %1").arg(twips));
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        throw tk::ControlError(
            QStringLiteral("Can't change the size of a minimized or maximized window"));
    const bool horizontal = which == Qt::Horizontal;
    const int outer = horizontal ? toPixelsX(twips) : toPixelsY(twips);
    const QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const int client =
        std::max(0, outer - (horizontal ? m.left() + m.right() : m.top() + m.bottom()));
    if (!isVisible())
        horizontal ? mRequestedOuter.setWidth(outer) : mRequestedOuter.setHeight(outer);
    resize(horizontal ? client : width(), horizontal ? height() : client);
    if (!isVisible())
        sizeChanged();
}

// A window manager frames the window only when it maps it, so the frame that
// the outer placement was converted with before the first show may be a guess.
// Once the manager has told its frame, the placement asked for while the
// window was hidden is applied again if the window did not get it. Without a
// window manager there is no frame, and nothing to correct.
void frmMain::correctFramePlacement() {
    if (!mFramePending || !isVisible() || !windowHandle())
        return;
    const bool late = mSettleClock.isValid() && mSettleClock.elapsed() > kFrameSettleMs;
    const QMargins frame = windowHandle()->frameMargins();
    const bool framed = !frame.isNull();
    const bool placed = frameGeometry() == mRequestedOuter;
    // The frame can still change just after it is first told, so the
    // placement counts only when it has held for a few checks in a row.
    mPlacedChecks = framed && placed ? mPlacedChecks + 1 : 0;
    if (late || mPlacedChecks >= kPlacedChecks || mFrameCorrections >= kMaxFrameCorrections ||
        windowState() != Qt::WindowNoState || !mRequestedOuter.isValid()) {
        mFramePending = false;
        return;
    }
    if (!framed || placed)
        return; // a window manager may still frame the window
    const QSize client(mRequestedOuter.width() - frame.left() - frame.right(),
                       mRequestedOuter.height() - frame.top() - frame.bottom());
    if (client.width() < 0 || client.height() < 0) {
        mFramePending = false;
        return;
    }
    ++mFrameCorrections;
    if (client != size())
        resize(client);
    if (frameGeometry().topLeft() != mRequestedOuter.topLeft())
        move(mRequestedOuter.topLeft());
}

void frmMain::watchFramePlacement() {
    mSettleClock.start();
    auto *poll = new QTimer(this);
    poll->setInterval(25);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        correctFramePlacement();
        if (!mFramePending)
            poll->deleteLater();
    });
    poll->start();
    correctFramePlacement();
}

void frmMain::layoutFrame() {
    const int menuHeight = menuBar->heightForWidth(width()) > 0 ? menuBar->heightForWidth(width())
                                                                : menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menuHeight);
    mClient->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
    mClient->realign();
}

void frmMain::sizeChanged() {
    layoutFrame();
    tk::unguarded("frmMain resize", [this] { Form_Resize(); });
}

void frmMain::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    sizeChanged();
}

// --- resize handler and pane layout ---------------------------------------

void frmMain::Form_Resize() {
    guarded([this] {
        if (Width() < kMinWindowWidth)
            SetWidth(kMinWindowWidth);
    });
    guarded([this] { SizeControls(tk::Left(imgSplitter)); });
}

void frmMain::SizeControls(double x) {
    guarded([&] {
        if (x < kSplitMargin)
            x = kSplitMargin;
    });
    guarded([&] {
        if (Width() - kSplitMargin < x)
            x = Width() - kSplitMargin;
    });
    guarded([&] { tvTreeView->SetWidth(x); });
    guarded([&] { tk::SetLeft(imgSplitter, x); });
    guarded([&] { lvListView->SetLeft(x + kPaneGap); });
    guarded([&] { lvListView->SetWidth(Width() - (tvTreeView->Width() + kListWidthAllowance)); });
    guarded([&] { tk::SetWidth(lblTitle[0], tvTreeView->Width()); });
    guarded([&] { tk::SetLeft(lblTitle[1], lvListView->Left() + kListTitleIndent); });
    guarded([&] { tk::SetWidth(lblTitle[1], lvListView->Width() - kListTitleShrink); });
    guarded([&] {
        tvTreeView->SetTop(tbToolBar->Visible() ? tbToolBar->Height() + tk::Height(picTitles)
                                                : tk::Height(picTitles));
    });
    guarded([&] { lvListView->SetTop(tvTreeView->Top()); });
    guarded([&] {
        const double titlesBottom = tk::Top(picTitles) + tk::Height(picTitles);
        tvTreeView->SetHeight(sbStatusBar->Visible()
                                  ? ScaleHeight() - (sbStatusBar->Height() + titlesBottom)
                                  : ScaleHeight() - titlesBottom);
    });
    guarded([&] { lvListView->SetHeight(tvTreeView->Height()); });
    guarded([&] { tk::SetTop(imgSplitter, tvTreeView->Top()); });
    guarded([&] { tk::SetHeight(imgSplitter, tvTreeView->Height()); });
}

// --- splitter drag ----------------------------------------------------------

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (mFramePending && watched == windowHandle() &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
        // After the event has been handled, when the frame may be known.
        QTimer::singleShot(0, this, [this] { correctFramePlacement(); });
    }
    if (watched == imgSplitter) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            // Qt hands every move and the release to the widget that took the
            // press, so the handle keeps the pointer for the whole drag.
            const auto *me = static_cast<QMouseEvent *>(event);
            const double x = fromPixelsX(qRound(me->position().x()));
            const double y = fromPixelsY(qRound(me->position().y()));
            tk::unguarded("imgSplitter", [&] {
                if (event->type() == QEvent::MouseButtonPress)
                    imgSplitter_MouseDown(x, y);
                else if (event->type() == QEvent::MouseMove)
                    imgSplitter_MouseMove(x, y);
                else
                    imgSplitter_MouseUp(x, y);
            });
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::imgSplitter_MouseDown(double, double) {
    const double halfWidth = static_cast<double>(std::lround(tk::Width(imgSplitter)) / 2);
    tk::Move(picSplitter, tk::Left(imgSplitter), tk::Top(imgSplitter), halfWidth,
             tk::Height(imgSplitter) - kPreviewShortfall);
    picSplitter->show();
    mbDragging = true;
}

void frmMain::imgSplitter_MouseMove(double x, double) {
    if (!mbDragging)
        return;
    const double p = tk::Left(imgSplitter) + x;
    if (p < kPreviewMargin)
        tk::SetLeft(picSplitter, kPreviewMargin);
    else if (p > Width() - kPreviewMargin)
        tk::SetLeft(picSplitter, Width() - kPreviewMargin);
    else
        tk::SetLeft(picSplitter, p);
}

void frmMain::imgSplitter_MouseUp(double, double) {
    SizeControls(tk::Left(picSplitter));
    picSplitter->hide();
    mbDragging = false;
}
