// SPDX-License-Identifier: MIT
#include "toolbarseparator.h"

#include "imagelist.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QToolBar>

namespace tk {

QColor SeparatorColor(const QPalette &p) {
    if (!WantsStrongContrast(p))
        return {};
    const QColor face = p.color(QPalette::Button);
    // The theme's own shade for lines where it stands out (a high-contrast
    // theme's, a dark scheme's bright Light), else the face blended towards
    // the ink until the line stands out.
    for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Light}) {
        if (ContrastRatio(p.color(role), face) >= kLineContrast)
            return p.color(role);
    }
    const QColor ink = Ink(p, QPalette::Button, QPalette::ButtonText);
    return BlendUntilContrast(face, ink, face, kDrawnContrast);
}

SeparatorPainter::SeparatorPainter(QToolBar *bar)
    : QObject(bar)
    , mBar(bar) {}

void SeparatorPainter::add(QWidget *separator) {
    separator->installEventFilter(this);
}

bool SeparatorPainter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::Paint)
        return false;
    const QColor line = SeparatorColor(mBar->palette());
    if (!line.isValid())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    QPainter p(w);
    const bool across = mBar->orientation() == Qt::Horizontal;
    const int length = across ? w->height() : w->width();
    const int margin = length / 5;
    p.setPen(line);
    if (across)
        p.drawLine(w->width() / 2, margin, w->width() / 2, length - 1 - margin);
    else
        p.drawLine(margin, w->height() / 2, length - 1 - margin, w->height() / 2);
    return true;
}

} // namespace tk
