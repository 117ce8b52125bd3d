// SPDX-License-Identifier: MIT
#include "clientarea.h"

#include <QEvent>

namespace tk {

// Keeps bars stacked against the top and bottom edges of a widget. Aligning a bar lists it before
// watch() adopts it and lays everything out; resizing the area, or showing or hiding a bar,
// repeats that layout. A destroyed bar leaves a null entry, which realign() skips.
ClientArea::ClientArea(QWidget *parent)
    : QWidget(parent) {}

void ClientArea::watch(QWidget *bar) {
    bar->setParent(this);
    bar->installEventFilter(this);
    realign();
}

void ClientArea::alignTop(QWidget *bar) {
    mTop.append(bar);
    watch(bar);
}

void ClientArea::alignBottom(QWidget *bar) {
    mBottom.append(bar);
    watch(bar);
}

void ClientArea::realign() {
    int y = 0;
    for (const auto &bar : std::as_const(mTop)) {
        if (!bar || bar->isHidden())
            continue;
        bar->setGeometry(0, y, width(), bar->height());
        y += bar->height();
    }
    int bottom = height();
    for (const auto &bar : std::as_const(mBottom)) {
        if (!bar || bar->isHidden())
            continue;
        // Bottom bars stack upwards: in a height of 300, bars of 20 and 30 start at 280 and 250,
        // the first one aligned lying nearest the edge.
        bottom -= bar->height();
        bar->setGeometry(0, bottom, width(), bar->height());
    }
}

void ClientArea::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    realign();
    emit resized();
}

bool ClientArea::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // Visibility changes reach the bars' neighbours at once, so a layout
        // that runs right after a toggle already sees the new positions.
        realign();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tk
