// SPDX-License-Identifier: MIT
// frmMain: load, paint and unload, and the settings they keep between runs.
#include "frmmain.h"

#include "framesettle.h"
#include "placement.h"
#include "viewmodes.h"

#include "app/appinfo.h"
#include "platform/settings.h"
#include "toolkit/controlerror.h"
#include "toolkit/forms.h"
#include "toolkit/toolbar.h"
#include "toolkit/twips.h"
#include "toolkit/views.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

const QString kSection = QStringLiteral("Settings");

QString setting(const char *key, const QString &defaultValue) {
    return platform::GetSetting(AppInfo::Title(), kSection, QLatin1String(key), defaultValue);
}

void save(const char *key, const QString &value) {
    platform::SaveSetting(AppInfo::Title(), kSection, QLatin1String(key), value);
}

float placementSetting(const char *key, float defaultValue, placement::Kind kind) {
    return placement::readTwips(setting(key, placement::formatSingle(defaultValue)), defaultValue,
                                kind);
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
    using placement::Kind;
    SetLeft(placementSetting("MainLeft", 1000, Kind::Position));
    SetTop(placementSetting("MainTop", 1000, Kind::Position));
    SetWidth(placementSetting("MainWidth", 6500, Kind::Size));
    SetHeight(placementSetting("MainHeight", 6500, Kind::Size));

    // A placement left over from a monitor that is gone comes back onto the
    // primary screen.
    const QRect outer = outerGeometry();
    const QRect kept = placement::keepOnScreen(outer, availableAreas());
    if (kept != outer)
        setOuterGeometry(kept);
}

void frmMain::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    tk::unguarded("frmMain paint", [this] { Form_Paint(); });
}

void frmMain::Form_Paint() {
    const QString text = setting("ViewMode", QStringLiteral("0"));
    const int n = placement::readViewMode(text);
    lvListView->SetView(n);
    const int mode = lvListView->View();
    tk::Toolbar::SetValue(tbToolBar->Buttons(viewmodes::buttonKey(mode)), 1);
}

void frmMain::closeEvent(QCloseEvent *event) {
    bool cancel = false;
    tk::unguarded("frmMain unload", [&] { Form_Unload(cancel); });
    event->accept();
    tk::Forms::Remove(this);
}

void frmMain::Form_Unload(bool &) {
    // Every other window closes first, the most recently loaded one first.
    for (int i = tk::Forms::Count() - 1; i >= 1; --i)
        tk::Forms::Unload(i);

    if (!(windowState() & Qt::WindowMinimized)) {
        save("MainLeft", placement::formatSingle(static_cast<float>(Left())));
        save("MainTop", placement::formatSingle(static_cast<float>(Top())));
        save("MainWidth", placement::formatSingle(static_cast<float>(Width())));
        save("MainHeight", placement::formatSingle(static_cast<float>(Height())));
    }
    save("ViewMode", QString::number(lvListView->View()));
}
