// SPDX-License-Identifier: MIT
#include "fakebrowserplugin.h"

#include "run/application.h"

#include <QWidget>

#if defined(FAKE_BROWSER_NEEDS_DEPENDENCY)
int fakeBrowserDependency();
#endif

#if defined(FAKE_BROWSER_HELD)
#include <QFile>

#include <chrono>
#include <thread>

// Loading this library takes as long as the file that $FAKE_BROWSER_HOLD
// names exists (at most 30 s), as a large library with many dependencies
// takes its time; "<that file>.entered" shows that the loading has begun. A
// test can act while the library is still being loaded.
namespace {
[[maybe_unused]] const bool held = [] {
    const QString hold = qEnvironmentVariable("FAKE_BROWSER_HOLD");
    if (hold.isEmpty())
        return true;
    QFile entered(hold + QLatin1String(".entered"));
    (void)entered.open(QIODevice::WriteOnly);
    entered.close();
    for (int i = 0; QFile::exists(hold) && i < 15000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}();
} // namespace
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
