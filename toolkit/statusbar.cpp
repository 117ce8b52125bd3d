// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include "controlerror.h"
#include "twips.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace tk {

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent) {
    setSizeGripEnabled(false);
    mClock = new QTimer(this);
    mClock->setSingleShot(true);
    mClock->setTimerType(Qt::PreciseTimer);
    connect(mClock, &QTimer::timeout, this, [this] {
        updateClock();
        scheduleClock();
    });
}

void StatusBar::AddPanel(const PanelDef &def) {
    auto *label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumWidth(twips::toPixelsX(def.minWidth));
    label->setContentsMargins(2, 0, 2, 0);
    if (def.style == PanelStyle::Text)
        label->setText(def.text);
    if (def.autoSize == PanelAutoSize::Spring) {
        addWidget(label, 1);
    } else {
        if (def.autoSize == PanelAutoSize::None)
            label->setFixedWidth(twips::toPixelsX(def.width));
        addPermanentWidget(label, 0);
    }
    mPanels.append({def, label});
    if (def.style != PanelStyle::Text) {
        updateClock();
        scheduleClock();
    }
}

QLabel *StatusBar::PanelWidget(int index) const {
    if (index < 1 || index > mPanels.size())
        throw ControlError(QStringLiteral("Index out of bounds: %1").arg(index));
    return mPanels.at(index - 1).label;
}

QString StatusBar::PanelText(int index) const {
    return PanelWidget(index)->text();
}

double StatusBar::Height() const {
    return twips::fromPixelsY(height());
}

QString StatusBar::dateText(const QDateTime &when, const QLocale &locale) {
    return locale.toString(when.date(), QLocale::ShortFormat);
}

QString StatusBar::timeText(const QDateTime &when, const QLocale &locale) {
    return locale.toString(when.time(), QLocale::ShortFormat);
}

int StatusBar::msUntilNextChange(const QDateTime &now, const QLocale &locale) {
    // A short time format shows minutes, and in a few locales seconds too.
    const bool seconds = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s'));
    const QTime t = now.time();
    const int msIntoPeriod = seconds ? t.msec() : (t.second() * 1000 + t.msec());
    const int period = seconds ? 1000 : 60000;
    // A few milliseconds late, so the new text is already current.
    return period - msIntoPeriod + 5;
}

void StatusBar::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    for (const Panel &p : std::as_const(mPanels)) {
        if (p.def.style == PanelStyle::Date)
            p.label->setText(dateText(now, locale));
        else if (p.def.style == PanelStyle::Time)
            p.label->setText(timeText(now, locale));
    }
}

void StatusBar::scheduleClock() {
    mClock->start(msUntilNextChange(QDateTime::currentDateTime(), QLocale()));
}

bool StatusBar::event(QEvent *e) {
    if (e->type() == QEvent::LocaleChange) {
        updateClock();
        scheduleClock();
    }
    return QStatusBar::event(e);
}

} // namespace tk
