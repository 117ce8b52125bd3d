// SPDX-License-Identifier: MIT
// frmMain: load, paint and unload, and the settings they keep between runs.
#include "frmmain.h"

#include "framesettle.h"
#include "placement.h"
#include "settingkeys.h"

#include "platform/appinfo.h"
#include "platform/termination.h"
#include "run/application.h"
#include "toolkit/controlerror.h"
#include "toolkit/frameanswer.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

QString section() {
    return QLatin1String(settingkeys::kSection);
}

QString setting(const settingkeys::Text &stored) {
    return tk::GetSetting(AppInfo::Title(), section(), QLatin1String(stored.key),
                          QLatin1String(stored.defaultText));
}

float setting(const settingkeys::Placement &stored) {
    const QString text = tk::GetSetting(AppInfo::Title(), section(), QLatin1String(stored.key),
                                        placement::formatSingle(stored.defaultTwips));
    return placement::readTwips(text, stored.defaultTwips, stored.kind);
}

// The screens' available areas (or their whole areas), the primary one first.
QList<QRect> screenAreas(bool available) {
    QList<QRect> areas;
    const auto area = [available](const QScreen *s) {
        return available ? s->availableGeometry() : s->geometry();
    };
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(area(primary));
    for (QScreen *s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen())
            areas.append(area(s));
    }
    return areas;
}

// A stored size (screen twips), or below zero when none is stored or what is
// stored is no size.
float storedSize(const settingkeys::Placement &stored) {
    const QString text =
        tk::GetSetting(AppInfo::Title(), section(), QLatin1String(stored.key), QString());
    return placement::readTwips(text, -1, stored.kind);
}

// The stored placement says where the window stands on the screen: screen
// twips, which do not follow the font as the window's own twips do (at the
// font the forms were laid out for the two are the same). The conversions go
// through the pixel the window has, so a placement read back is the one set.
double formX(double screenTwips) {
    return tk::twips::fromPixelsX(tk::twips::screenToPixelsX(screenTwips));
}
double formY(double screenTwips) {
    return tk::twips::fromPixelsY(tk::twips::screenToPixelsY(screenTwips));
}
double screenX(double formTwips) {
    return tk::twips::screenFromPixelsX(tk::twips::toPixelsX(formTwips));
}
double screenY(double formTwips) {
    return tk::twips::screenFromPixelsY(tk::twips::toPixelsY(formTwips));
}

// A Wayland compositor places top-level windows itself and never tells a
// client where they are: the position Qt reports there is only the one asked for.
bool positionKnown() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void frmMain::Load() {
    if (mLoaded)
        return;
    mLoaded = true;
    tk::Forms::Load(this);
    tk::unguarded("frmMain load", [this] { Form_Load(); });
}

void frmMain::Show() {
    Load();
    const bool first = !isVisible() && mSettle->pending();
    show();
    if (first)
        mSettle->start();
}

void frmMain::Form_Load() {
    // The native window exists from here on, and the frame is known wherever
    // the windowing system can tell it before the first show.
    mSettle->prepare();
    mLoadedLeft = setting(settingkeys::kLeft);
    SetLeft(formX(mLoadedLeft));
    mLoadedTop = setting(settingkeys::kTop);
    SetTop(formY(mLoadedTop));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize largest = placement::largestWindow(screen ? screen->virtualSize() : QSize());
    // A stored size is one on the screen, in screen twips. With none, the
    // window opens at its default size in its own twips, which grow with the
    // font as everything inside the window does.
    const float width = storedSize(settingkeys::kWidth);
    const double defaultWidth = settingkeys::kWidth.defaultTwips;
    SetWidth(std::min(width >= 0 ? formX(width) : defaultWidth,
                      tk::twips::fromPixelsX(largest.width())));
    // With none stored, the default size is what the window was given: the
    // screen twips it stands for at this font, however large the screen.
    mLoadedWidth = width >= 0 ? width : static_cast<float>(defaultWidth * tk::twips::fontFactor());
    const float height = storedSize(settingkeys::kHeight);
    const double defaultHeight = settingkeys::kHeight.defaultTwips;
    SetHeight(std::min(height >= 0 ? formY(height) : defaultHeight,
                       tk::twips::fromPixelsY(largest.height())));
    mLoadedHeight =
        height >= 0 ? height : static_cast<float>(defaultHeight * tk::twips::fontFactor());

    // The window opens wholly on a screen, whatever the placement, the scale
    // or the DPI: a placement left over from a monitor that is gone comes back
    // onto the primary screen, one partly off its screen or larger than it is
    // moved and cut to fit.
    const QRect outer = outerGeometry();
    const QRect fitted = placement::fitOnScreen(outer, screenAreas(true));
    if (fitted != outer) {
        setOuterGeometry(fitted);
        if (fitted.size() != outer.size() && !isVisible())
            sizeChanged();
    }
    mLoadedOuter = outerGeometry();
}

void frmMain::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    tk::unguarded("frmMain paint", [this] { Form_Paint(); });
}

// Every paint of the window's own surface, not only the first, applies the
// stored mode and presses its button: the stored mode is the window's mode.
// A mode picked on the toolbar holds only until the surface is painted again
// (uncovered, restored, re-themed), when the stored one comes back; the
// stored mode itself changes only when the window closes, which stores the
// mode shown then. Repaints of the toolbar or the panes alone are not paints
// of this surface and leave a pick as it is.
void frmMain::Form_Paint() {
    const QString text = setting(settingkeys::kViewMode);
    const int n = viewmodes::readStored(text);
    lvListView->SetView(n);
    mViewModeShown = true;
    const int mode = lvListView->View();
    tk::Toolbar::SetValue(mViewButtons.button(mode), 1);
}

void frmMain::closeEvent(QCloseEvent *event) {
    bool cancel = false;
    tk::unguarded("frmMain unload", [&] { Form_Unload(cancel); });
    event->accept();
    tk::Forms::Remove(this);
}

void frmMain::Form_Unload(bool &) {
    // Every other window closes first, the most recently loaded one first.
    // Each one closed is progress toward the store, which a further signal
    // to end the program waits for.
    for (int i = tk::Forms::Count() - 1; i >= 1; --i) {
        tk::Forms::Unload(i);
        platform::markCloseProgress();
    }
    StoreSettings(true);
}

void frmMain::StoreSettings(bool leaving) {
    QList<std::pair<QString, QString>> values;
    const auto add = [&values](const char *key, const QString &text) {
        values.append({QLatin1String(key), text});
    };
    if (!(windowState() & Qt::WindowMinimized)) {
        const auto place = [&add](const settingkeys::Placement &stored, double twips) {
            add(stored.key, placement::formatSingle(placement::storableTwips(twips, stored.kind)));
        };
        const QRect outer = outerGeometry();
        // A window where the load put it stores the placement it was given
        // (what it read, or its default), at any scale: not the same again
        // through the pixels of this scale, nor the place the window had to
        // take to be wholly on the screen.
        QRectF twips(mLoadedLeft, mLoadedTop, mLoadedWidth, mLoadedHeight);
        if (outer != mLoadedOuter) {
            // Where the position cannot be known, the one given at load is
            // kept rather than one the window never had.
            const bool known = positionKnown();
            twips =
                QRectF(known ? screenX(Left()) : mLoadedLeft, known ? screenY(Top()) : mLoadedTop,
                       screenX(Width()), screenY(Height()));
        }
        // A placement that is no real rectangle on a screen leaves the stored
        // one as it was.
        if (placement::storablePlacement(outer, twips, screenAreas(false))) {
            place(settingkeys::kLeft, twips.x());
            place(settingkeys::kTop, twips.y());
            place(settingkeys::kWidth, twips.width());
            place(settingkeys::kHeight, twips.height());
        }
    }
    // A close before the first paint (a signal to end the program in the
    // first moments, File > Close before the window is drawn) stores the mode
    // the window was to show, as the paint would read it: never the list
    // view's own first mode, which the user has not seen.
    const int mode = mViewModeShown ? lvListView->View()
                                    : viewmodes::readStored(setting(settingkeys::kViewMode));
    add(settingkeys::kViewMode.key, QString::number(mode));
    // One store of all the values: the file holds all of them or stays as it
    // was. A signal to end the program that comes meanwhile takes effect once
    // the file is written and its lock is gone.
    // A window that goes on Wayland waits for the compositor's answer to its
    // last frame first (outside the hold: a further signal is not kept
    // waiting for the compositor).
    // Nothing more is drawn into it meanwhile, so that the frame waited for
    // is its last.
    if (leaving) {
        setUpdatesEnabled(false);
        tk::WaitForLastFrameAnswered(this);
    }
    const platform::TerminationHold hold;
    if (leaving) {
        hide();
        setUpdatesEnabled(true);
    }
    tk::SaveSettings(AppInfo::Title(), section(), values);
}
