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

void checkFinite(double twips) {
    if (!std::isfinite(twips) || std::fabs(twips) > 1e9)
        throw tk::ControlError(QStringLiteral("Invalid property value: %1").arg(twips));
}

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
    checkFinite(twips);
    move(toPixelsX(twips), frameGeometry().y());
    if (!isVisible())
        mRequestedOuter.moveLeft(toPixelsX(twips));
}

void frmMain::SetTop(double twips) {
    checkFinite(twips);
    move(frameGeometry().x(), toPixelsY(twips));
    if (!isVisible())
        mRequestedOuter.moveTop(toPixelsY(twips));
}

void frmMain::SetWidth(double twips) {
    checkFinite(twips);
    if (twips < 0)
        throw tk::ControlError(QStringLiteral("Invalid property value: width %1").arg(twips));
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        throw tk::ControlError(
            QStringLiteral("Can't change the size of a minimized or maximized window"));
    const int outer = toPixelsX(twips);
    const int frame = frameGeometry().width() - width();
    if (!isVisible())
        mRequestedOuter.setWidth(outer);
    resize(std::max(0, outer - frame), height());
    if (!isVisible())
        sizeChanged();
}

void frmMain::SetHeight(double twips) {
    checkFinite(twips);
    if (twips < 0)
        throw tk::ControlError(QStringLiteral("Invalid property value: height %1").arg(twips));
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        throw tk::ControlError(
            QStringLiteral("Can't change the size of a minimized or maximized window"));
    const int outer = toPixelsY(twips);
    const int frame = frameGeometry().height() - height();
    if (!isVisible())
        mRequestedOuter.setHeight(outer);
    resize(width(), std::max(0, outer - frame));
    if (!isVisible())
        sizeChanged();
}

// A window manager frames the window only when it maps it, so the frame that
// the outer placement was converted with before the first show may be a guess.
// Once the window is on the screen the frame is known: the placement asked for
// while the window was hidden is applied again if the window did not get it.
void frmMain::correctFramePlacement() {
    if (!mFramePending || !isVisible())
        return;
    mFramePending = false;
    if (windowState() != Qt::WindowNoState || !mRequestedOuter.isValid())
        return;
    const QRect outer = frameGeometry();
    if (outer == mRequestedOuter)
        return;
    const QSize frame = outer.size() - size();
    if (outer.size() != mRequestedOuter.size())
        resize(std::max(0, mRequestedOuter.width() - frame.width()),
               std::max(0, mRequestedOuter.height() - frame.height()));
    if (outer.topLeft() != mRequestedOuter.topLeft())
        move(mRequestedOuter.topLeft());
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
    if (mFramePending && watched == windowHandle() && event->type() == QEvent::Expose) {
        // After the expose has been handled, when the frame is settled.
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
