// SPDX-License-Identifier: MIT
#pragma once

// Qt sends accessibility notifications only while the platform's
// accessibility is active, which is what a screen reader starting on the
// desktop makes it: QAccessible::setActive() alone tells Qt's observers (the
// web engine among them) but sends nothing. A test that checks what a screen
// reader is told listens through this scope: it makes the platform's
// accessibility active and hands every notification to `handler` in place
// of the desktop's bridge, and puts both back as they were when it ends.

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace lumivar::test {

class ListeningScope {
public:
    explicit ListeningScope(QAccessible::UpdateHandler handler)
        : mPlatform(QGuiApplicationPrivate::platformIntegration()
                        ? QGuiApplicationPrivate::platformIntegration()->accessibility()
                        : nullptr)
        , mWasActive(mPlatform && mPlatform->isActive())
        , mPrevious(QAccessible::installUpdateHandler(handler)) {
        if (mPlatform)
            mPlatform->setActive(true);
    }
    ~ListeningScope() {
        QAccessible::installUpdateHandler(mPrevious);
        if (mPlatform)
            mPlatform->setActive(mWasActive);
    }
    ListeningScope(const ListeningScope &) = delete;
    ListeningScope &operator=(const ListeningScope &) = delete;

    // Whether notifications reach the handler at all (a platform without
    // accessibility sends none).
    bool listening() const { return mPlatform && QAccessible::isActive(); }

private:
    QPlatformAccessibility *mPlatform;
    bool mWasActive;
    QAccessible::UpdateHandler mPrevious;
};

} // namespace lumivar::test
