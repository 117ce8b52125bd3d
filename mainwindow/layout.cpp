// SPDX-License-Identifier: MIT
// frmMain: outer placement, the pane layout, the resize handler and the splitter drag.
#include "frmmain.h"

#include "framesettle.h"

#include "toolkit/clientarea.h"
#include "toolkit/controlerror.h"
#include "toolkit/splitter.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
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

} // namespace

// --- outer placement ------------------------------------------------------

QRect frmMain::outerGeometry() const {
    constexpr Qt::WindowStates kNotNormal =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (mSettle->pending() && !(windowState() & kNotNormal))
        return mSettle->requested();
    // The frame a window manager draws changes with the window's state (a
    // maximized window has no border). The widget's own frame geometry takes
    // a new frame only with its next move or resize, which may come before
    // the manager tells the new frame; the native window's is current.
    if (const QWindow *handle = windowHandle(); handle && isVisible())
        return handle->frameGeometry();
    return frameGeometry();
}

void frmMain::setOuterGeometry(const QRect &outer) {
    if (mSettle->pending())
        mSettle->request(outer);
    else
        move(outer.topLeft());
}

double frmMain::Left() const {
    return fromPixelsX(outerGeometry().x());
}
double frmMain::Top() const {
    return fromPixelsY(outerGeometry().y());
}
double frmMain::Width() const {
    return fromPixelsX(outerGeometry().width());
}
double frmMain::Height() const {
    return fromPixelsY(outerGeometry().height());
}
double frmMain::ScaleHeight() const {
    return fromPixelsY(mClient->height());
}

void frmMain::SetLeft(double twips) {
    tk::CheckPosition(twips);
    QRect outer = outerGeometry();
    outer.moveLeft(toPixelsX(twips));
    setOuterGeometry(outer);
}

void frmMain::SetTop(double twips) {
    tk::CheckPosition(twips);
    QRect outer = outerGeometry();
    outer.moveTop(toPixelsY(twips));
    setOuterGeometry(outer);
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
    if (mSettle->pending()) {
        QRect r = mSettle->requested();
        horizontal ? r.setWidth(outer) : r.setHeight(outer);
        mSettle->request(r);
    } else {
        const QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const int client =
            std::max(0, outer - (horizontal ? m.left() + m.right() : m.top() + m.bottom()));
        resize(horizontal ? client : width(), horizontal ? height() : client);
    }
    if (!isVisible())
        sizeChanged();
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
        // A screen narrower than the minimum (at a DPI far beyond any real
        // screen's) holds the window at its own width, wholly on it.
        const QScreen *s = screen();
        const int available = s ? s->availableGeometry().width() : 0;
        const double minimum =
            available > 0 ? std::min(kMinWindowWidth, fromPixelsX(available)) : kMinWindowWidth;
        if (Width() < minimum)
            SetWidth(minimum);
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
    if (watched == imgSplitter) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            // Qt hands every move and the release to the widget that took the
            // press, so the handle keeps the pointer for the whole drag.
            const auto *me = static_cast<QMouseEvent *>(event);
            // From the handle's Left edge, which in a mirrored window is its right.
            const double x = tk::PointerX(imgSplitter, me->position().x());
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

// --- splitter by keyboard and screen reader ---------------------------------

// A split asked for by a key or a screen reader ends where a drag released
// there ends: SizeControls keeps it 1500 twips from either edge.
void frmMain::imgSplitter_MoveRequested(double x) {
    SizeControls(x);
}

double frmMain::splitMinimum() const {
    return kSplitMargin;
}

double frmMain::splitMaximum() const {
    return Width() - kSplitMargin;
}
