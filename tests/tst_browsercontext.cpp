// SPDX-License-Identifier: MIT
// The real browser plugin preloaded from the View menu on an X display: the
// shared OpenGL context the web engine renders through is made by the
// preload's worker before the engine is mapped there, handed to the GUI
// thread and owned by the application object, and the engine starts with it
// without complaint. Names resolve to nothing
// here (see main), so the default start address never leaves the machine.
#include "mainwindowrun.h"
#include "testmain.h"

#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "run/pluginloader.h"

#include <QFile>
#include <QMenu>
#include <QMutex>
#include <QOpenGLContext>
#include <QStringList>

namespace {

// Every warning, from whichever thread it comes (the engine's start-up code
// runs on the worker that maps it), beside Qt Test's own handling.
QMutex gWarningsLock;
QStringList gWarnings;
QtMessageHandler gPrevious = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type == QtWarningMsg) {
        const QMutexLocker locker(&gWarningsLock);
        gWarnings << text;
    }
    gPrevious(type, context, text);
}

} // namespace

class BrowserContextTest : public QObject {
    Q_OBJECT
private slots:
    void viewMenuHasTheContextMadeOffTheGuiThread();
};

void BrowserContextTest::viewMenuHasTheContextMadeOffTheGuiThread() {
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    QVERIFY(!QOpenGLContext::globalShareContext());
    QVERIFY(!lumivar::test::webEngineMapped());
    gPrevious = qInstallMessageHandler(keepWarnings);

    tk::PluginLoader *loader = browserhost::loader();
    QVERIFY(loader);
    // The menu begins to open: the context is there once the worker is
    // done, though the event loop has not run (the GUI thread made none),
    // and it lives on the GUI thread; nothing of the engine is mapped yet.
    emit w.mnuView->aboutToShow();
    loader->waitForPreload();
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared);
    QVERIFY(shared->isValid());
    QCOMPARE(shared->thread(), qApp->thread());
    QVERIFY(!lumivar::test::webEngineMapped());

    // On the screen: the engine is mapped, and the context belongs to the
    // application object.
    w.mnuView->popup(w.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY_WITH_TIMEOUT(lumivar::test::webEngineMapped() && !loader->preloading(), 30000);
    QCOMPARE(shared->parent(), qApp);
    w.mnuView->hide();

    w.mnuViewWebBrowser->trigger();
    QCOMPARE(QOpenGLContext::globalShareContext(), shared);
    QWidget *browser = nullptr;
    for (int i = 0; i < tk::Forms::Count(); ++i) {
        if (QLatin1String(tk::Forms::At(i)->metaObject()->className()) ==
            QLatin1String("frmBrowser"))
            browser = tk::Forms::At(i);
    }
    QVERIFY(browser);
    // The engine starts and navigates (to an address that resolves to nothing).
    QTRY_VERIFY_WITH_TIMEOUT(!browser->windowTitle().isEmpty() &&
                                 browser->windowTitle() != QLatin1String("Working..."),
                             30000);
    qInstallMessageHandler(gPrevious);
    for (const QString &warning : gWarnings)
        QVERIFY2(!warning.contains(QLatin1String("OpenGL")) &&
                     !warning.contains(QLatin1String("initialized from a plugin")),
                 qPrintable(warning));
    w.close();
    QTRY_COMPARE(tk::Forms::Count(), 0);
}

// Every host name resolves to nothing but the loopback address.
LUMIVAR_TEST_MAIN_WITH(BrowserContextTest,
                       qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                               R"(--host-resolver-rules="MAP * ~NOTFOUND , EXCLUDE 127.0.0.1")"))
#include "tst_browsercontext.moc"
