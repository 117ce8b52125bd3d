// SPDX-License-Identifier: MIT
// frmMain: load, paint and unload, and the settings they keep between runs.
#include "frmmain.h"

#include "framesettle.h"
#include "placement.h"
#include "settingkeys.h"

#include "platform/appinfo.h"
#include "platform/termination.h"
#include "toolkit/application.h"
#include "toolkit/controlerror.h"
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

QList<QRect> availableAreas() {
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen())
            areas.append(s->availableGeometry());
    }
    return areas;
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
    SetWidth(formX(std::min<double>(setting(settingkeys::kWidth),
                                    tk::twips::screenFromPixelsX(largest.width()))));
    SetHeight(formY(std::min<double>(setting(settingkeys::kHeight),
                                     tk::twips::screenFromPixelsY(largest.height()))));

    // A placement left over from a monitor that is gone comes back onto the
    // primary screen.
    const QRect outer = outerGeometry();
    const QRect kept = placement::keepOnScreen(outer, availableAreas());
    if (kept != outer) {
        setOuterGeometry(kept);
        mLoadedLeft = static_cast<float>(screenX(Left()));
        mLoadedTop = static_cast<float>(screenY(Top()));
    }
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
    StoreSettings();
}

void frmMain::StoreSettings() {
    QList<std::pair<QString, QString>> values;
    const auto add = [&values](const char *key, const QString &text) {
        values.append({QLatin1String(key), text});
    };
    if (!(windowState() & Qt::WindowMinimized)) {
        const auto place = [&add](const settingkeys::Placement &stored, double twips) {
            add(stored.key, placement::formatSingle(placement::storableTwips(twips, stored.kind)));
        };
        // Where the position cannot be known, the one given at load is kept
        // rather than one the window never had.
        const bool known = positionKnown();
        place(settingkeys::kLeft, known ? screenX(Left()) : mLoadedLeft);
        place(settingkeys::kTop, known ? screenY(Top()) : mLoadedTop);
        place(settingkeys::kWidth, screenX(Width()));
        place(settingkeys::kHeight, screenY(Height()));
    }
    add(settingkeys::kViewMode.key, QString::number(lvListView->View()));
    // One store of all the values: the file holds all of them or stays as it
    // was. A signal to end the program that comes meanwhile takes effect once
    // the file is written and its lock is gone.
    const platform::TerminationHold hold;
    tk::SaveSettings(AppInfo::Title(), section(), values);
}
