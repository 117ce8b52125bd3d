// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tk {

// The client area of a window. Bars aligned to an edge span the full width at
// that edge, stacked in the order they were aligned; a hidden bar takes no
// room. Everything else is placed by the window itself, in twips.
class LUMIVAR_CORE_EXPORT ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget *parent = nullptr);

    void alignTop(QWidget *bar);
    void alignBottom(QWidget *bar);

    // Lays the aligned bars out again; runs by itself on resize and whenever an
    // aligned bar is shown or hidden.
    void realign();

signals:
    // After the bars have been aligned to a new client size.
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *bar);

    QList<QPointer<QWidget>> mTop;
    QList<QPointer<QWidget>> mBottom;
};

} // namespace tk
