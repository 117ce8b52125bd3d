// SPDX-License-Identifier: MIT
#include "fakebrowserplugin.h"

#include "toolkit/application.h"

#include <QWidget>

#if defined(FAKE_BROWSER_NEEDS_DEPENDENCY)
int fakeBrowserDependency();
#endif

// A top-level window that joins the application's window list when it is
// shown and deletes itself when closed, as a browser window does.
void FakeBrowserPlugin::open(const QString &startingAddress) {
#if defined(FAKE_BROWSER_NEEDS_DEPENDENCY)
    (void)fakeBrowserDependency();
#endif
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("fakeBrowserWindow"));
    window->setProperty("startingAddress", startingAddress);
    window->resize(320, 200);
    tk::Forms::Load(window);
    window->show();
}
