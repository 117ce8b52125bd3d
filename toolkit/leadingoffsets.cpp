// SPDX-License-Identifier: MIT
#include "leadingoffsets.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace tk::leading {

bool mirrored(const QWidget *w) {
    const QWidget *parent = w->parentWidget();
    return parent && !w->isWindow() && parent->layoutDirection() == Qt::RightToLeft;
}

int visualX(const QWidget *w, int offset, int width) {
    return mirrored(w) ? w->parentWidget()->width() - offset - width : offset;
}

namespace {

// Watches every child given an offset, and every parent it has stood in.
class Keeper : public QObject {
public:
    static Keeper &instance() {
        static Keeper keeper;
        return keeper;
    }

    void keep(QWidget *w, int offset) {
        const auto it = mPlaces.find(w);
        if (it != mPlaces.end()) {
            it->offset = offset;
            return;
        }
        mPlaces.insert(w, {offset, w->parentWidget()});
        watch(w);
        watchParent(w->parentWidget());
    }

    int offsetOf(const QWidget *w) const {
        if (!mirrored(w))
            return w->x();
        const auto it = mPlaces.constFind(w);
        if (it != mPlaces.constEnd())
            return it->offset;
        return w->parentWidget()->width() - w->x() - w->width();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ParentChange) {
            if (const auto it = mPlaces.find(watched); it != mPlaces.end())
                reparented(static_cast<QWidget *>(watched), *it);
            return false;
        }
        if (type != QEvent::Resize && type != QEvent::LayoutDirectionChange)
            return false;
        if (mParents.contains(watched)) {
            auto *parent = static_cast<QWidget *>(watched);
            for (QObject *child : parent->children()) {
                const auto it = mPlaces.find(child);
                if (it == mPlaces.end())
                    continue;
                auto *w = static_cast<QWidget *>(child);
                if (type == QEvent::LayoutDirectionChange) {
                    // Turned round: the offset is where the child stood left
                    // to right, and left to right it stands at its offset.
                    if (parent->isRightToLeft())
                        it->offset = w->x();
                    else
                        w->move(it->offset, w->y());
                }
                place(w);
            }
        }
        if (type == QEvent::Resize && mPlaces.contains(watched))
            place(static_cast<QWidget *>(watched));
        return false;
    }

private:
    struct Place {
        int offset;
        QPointer<QWidget> parent; // the one it stands in
    };

    // Left to right a child stays where it is; mirrored, it goes where its
    // offset puts it.
    void place(QWidget *w) const {
        if (!mirrored(w))
            return;
        const int x = visualX(w, offsetOf(w), w->width());
        if (x != w->x())
            w->move(x, w->y());
    }

    // The child takes its offset into its new parent: where it stood left to
    // right, or the one it was kept at in a mirrored parent. Left to right it
    // stands at its offset; mirrored, that far from the right edge.
    void reparented(QWidget *w, Place &kept) {
        const bool wasMirrored = kept.parent && kept.parent->isRightToLeft();
        kept.parent = w->parentWidget();
        if (!kept.parent || w->isWindow())
            return;
        watchParent(kept.parent);
        const bool nowMirrored = mirrored(w);
        if (nowMirrored && !wasMirrored)
            kept.offset = w->x();
        else if (!nowMirrored && wasMirrored)
            w->move(kept.offset, w->y());
        place(w);
    }

    void watch(QWidget *w) {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, &Keeper::forget, Qt::UniqueConnection);
    }

    void watchParent(QWidget *parent) {
        if (!parent || mParents.contains(parent))
            return;
        mParents.insert(parent);
        watch(parent);
    }

    void forget(QObject *gone) {
        mPlaces.remove(gone);
        mParents.remove(gone);
    }

    QHash<const QObject *, Place> mPlaces;
    QSet<const QObject *> mParents;
};

} // namespace

int offsetOf(const QWidget *w) {
    return Keeper::instance().offsetOf(w);
}

void keep(QWidget *w, int offset) {
    Keeper::instance().keep(w, offset);
}

} // namespace tk::leading
