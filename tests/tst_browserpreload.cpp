// SPDX-License-Identifier: MIT
// The browser plugin loaded ahead of View > Web Browser: nothing while the View
// menu has never been opened, the libraries of the host's step mapped in the
// background as it begins to open, then the step, then the checked file
// mapped in the background (or at once when the pointer rests on Web Browser),
// kept when the menu closes without the click, and the click working whether
// the background load has finished or not. Every case loads its own copy of a
// stand-in plugin, as a library once mapped stays in the process.
#include "mainwindowrun.h"
#include "modalhelper.h"
#include "testmain.h"

#include "app/browserhost.h"
#include "browserapi/browserwindows.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "run/pluginloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

namespace {

const QString kRoot = QStringLiteral(FAKE_PLUGIN_ROOT);
const QString kFile = QLatin1String(browserapi::PluginFileName);

// The files mapped into the process.
QSet<QString> mappedFiles() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QString> out;
    if (!maps.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf(" /");
        if (slash >= 0)
            out.insert(QFile::decodeName(line.mid(slash + 1)));
    }
    return out;
}

bool mapped(const QString &file) {
    return mappedFiles().contains(file);
}

int openWindows() {
    int n = 0;
    for (int i = 0; i < tk::Forms::Count(); ++i)
        n += tk::Forms::At(i)->objectName() == QLatin1String("fakeBrowserWindow");
    return n;
}

// The libraries a browser window needs and an idle main window must not map.
bool engineOrGraphics(const QString &file) {
    const QString name = QFileInfo(file).fileName();
    for (const char *prefix :
         {"libQt6WebEngine", "libGL", "libEGL", "libLLVM", "libglapi", "libgallium"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return file.contains(QLatin1String("/dri/")) || file.contains(QLatin1String("lumivarbrowser"));
}

} // namespace

class BrowserPreloadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void neverOpenedViewMenuMapsNothing();
    void intentPreloadsTheCheckedFile_data();
    void intentPreloadsTheCheckedFile();
    void openingMapsOnlyTheStepsLibraries();
    void stepDoneAheadNeedsNoEventLoop_data();
    void stepDoneAheadNeedsNoEventLoop();
    void clickBeforeThePreloadHasFinished();
    void preloadOfAnotherFileIsServed();
    void refusedPluginIsNotPreloaded_data();
    void refusedPluginIsNotPreloaded();

private:
    // A directory of its own with a copy of the stand-in `plugin`, as the
    // plugin directory; returns the copy's path with links resolved.
    QString copyOf(const QString &plugin, const QString &name);
    // A copy of its own of a library nothing else maps, beside `plugin`.
    QString libraryBeside(const QString &plugin);

    QTemporaryDir mScratch;
};

void BrowserPreloadTest::initTestCase() {
    QVERIFY(mScratch.isValid());
}

void BrowserPreloadTest::cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    qunsetenv("FAKE_BROWSER_HOLD");
}

QString BrowserPreloadTest::copyOf(const QString &plugin, const QString &name) {
    const QString dir = QFileInfo(mScratch.path()).canonicalFilePath() + '/' + name;
    if (!QDir().mkpath(dir) || !QFile::copy(kRoot + '/' + plugin + '/' + kFile, dir + '/' + kFile))
        return {};
    QFile::setPermissions(dir + '/' + kFile, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther);
    qputenv("LUMIVAR_PLUGIN_DIR", QFile::encodeName(dir));
    return dir + '/' + kFile;
}

QString BrowserPreloadTest::libraryBeside(const QString &plugin) {
    const QString library = QFileInfo(plugin).path() + QStringLiteral("/libstepneeds.so");
    if (!QFile::copy(kRoot + QStringLiteral("/elsewhere/libfakebrowser_dependency.so"), library))
        return {};
    return library;
}

// A main window used without its View menu maps nothing of the browser, the
// engine or OpenGL, and makes no shared context.
void BrowserPreloadTest::neverOpenedViewMenuMapsNothing() {
    const QString file =
        copyOf(QStringLiteral("fakebrowser_sharedcontext"), QStringLiteral("idle"));
    QVERIFY(!file.isEmpty());
    const bool hadContext = QOpenGLContext::globalShareContext() != nullptr;
    const QSet<QString> before = mappedFiles();
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    // The other menus open and close, and the pointer crosses other items.
    for (QMenu *menu : {w.mnuFile, w.mnuEdit, w.mnuHelp}) {
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu->isVisible());
        menu->actions().first()->hover();
        menu->hide();
    }
    w.mnuViewToolbar->hover();
    QTest::qWait(0);

    QVERIFY(!mapped(file));
    QStringList added;
    for (const QString &f : mappedFiles() - before) {
        if (engineOrGraphics(f))
            added << f;
    }
    QVERIFY2(added.isEmpty(), qPrintable(added.join(QLatin1Char('\n'))));
    QCOMPARE(QOpenGLContext::globalShareContext() != nullptr, hadContext);
    QVERIFY(!browserhost::loader()->preloading());
    QCOMPARE(openWindows(), 0);
}

void BrowserPreloadTest::intentPreloadsTheCheckedFile_data() {
    QTest::addColumn<bool>("menu"); // else the pointer on Web Browser
    QTest::newRow("the View menu opened") << true;
    QTest::newRow("the pointer on Web Browser") << false;
}

// The file the loader checked is mapped in the background before the click;
// the menu closed without the click leaves it mapped, and the click opens the
// window from it.
void BrowserPreloadTest::intentPreloadsTheCheckedFile() {
    QFETCH(bool, menu);
    const QString file = copyOf(QStringLiteral("fakebrowser_sharedcontext"),
                                menu ? QStringLiteral("menu") : QStringLiteral("hover"));
    QVERIFY(!file.isEmpty());
    // The same stand-in as linked from another place: only the resolved,
    // checked file is preloaded.
    const QString linkDir = QFileInfo(file).path() + QStringLiteral("-link");
    QVERIFY(QFile::link(QFileInfo(file).path(), linkDir));
    qputenv("LUMIVAR_PLUGIN_DIR", QFile::encodeName(linkDir));
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    QVERIFY(!mapped(file));
    // The host's step, watched: it must run on the GUI thread before the
    // library is mapped, and find what it needs mapped already.
    const QString needed = libraryBeside(file);
    QVERIFY(!needed.isEmpty());
    tk::PluginLoader *loader = browserhost::loader();
    int stepRuns = 0;
    bool mappedAtStep = false;
    bool neededAtStep = false;
    bool onGuiThread = false;
    loader->setHostStep(QStringLiteral("SharedOpenGLContext"),
                        [&] {
                            ++stepRuns;
                            mappedAtStep = mapped(file);
                            neededAtStep = mapped(needed);
                            onGuiThread = QThread::currentThread() == qApp->thread();
                        },
                        {needed});

    if (menu) {
        w.mnuView->popup(w.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(w.mnuView->isVisible());
    } else {
        w.mnuViewWebBrowser->hover();
    }
    QTRY_VERIFY(mapped(file) && !loader->preloading());
    QVERIFY(!mapped(linkDir + '/' + kFile));
    QCOMPARE(stepRuns, 1);
    QVERIFY(!mappedAtStep);
    QVERIFY(neededAtStep);
    QVERIFY(onGuiThread);
    QCOMPARE(openWindows(), 0);
    w.mnuView->hide();
    QTest::qWait(0);
    QVERIFY(mapped(file));
    // Opened and closed again: nothing more is loaded.
    w.mnuView->popup(w.mapToGlobal(QPoint(10, 10)));
    QVERIFY(!loader->preloading());
    w.mnuView->hide();

    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 1);
    // The step ran at the preload, not again at the load.
    QCOMPARE(stepRuns, 1);
    const tk::PluginResult loaded = loader->load(tk::pluginDirectory());
    QVERIFY2(loaded, qPrintable(loaded.reason()));
    QCOMPARE(loaded.path(), file);
    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 2);
    QCOMPARE(stepRuns, 1);
    w.close();
    QCOMPARE(tk::Forms::Count(), 0);
}

// The menu's opening (before any paint) has only the step's libraries mapped:
// no step runs and nothing of the plugin is mapped until the menu is on the
// screen.
void BrowserPreloadTest::openingMapsOnlyTheStepsLibraries() {
    const QString file =
        copyOf(QStringLiteral("fakebrowser_sharedcontext"), QStringLiteral("opening"));
    QVERIFY(!file.isEmpty());
    const QString needed = libraryBeside(file);
    QVERIFY(!needed.isEmpty());
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    tk::PluginLoader *loader = browserhost::loader();
    int stepRuns = 0;
    // The step's own part for the worker runs there, once its libraries are
    // mapped.
    std::atomic<int> aheadRuns = 0;
    std::atomic<bool> aheadOnWorker = false;
    std::atomic<bool> neededAhead = false;
    loader->setHostStep(
        QStringLiteral("SharedOpenGLContext"), [&] { ++stepRuns; }, {needed},
        [&] {
            ++aheadRuns;
            aheadOnWorker = QThread::currentThread() != qApp->thread();
            neededAhead = mapped(needed);
            return false;
        });

    emit w.mnuView->aboutToShow();
    loader->waitForPreload();
    QVERIFY(mapped(needed));
    QCOMPARE(aheadRuns.load(), 1);
    QVERIFY(aheadOnWorker);
    QVERIFY(neededAhead);
    QCOMPARE(stepRuns, 0);
    QVERIFY(!mapped(file));
    QVERIFY(!loader->preloading());
    QCOMPARE(openWindows(), 0);

    // Opened again: nothing is mapped ahead twice.
    emit w.mnuView->aboutToShow();
    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 1);
    QCOMPARE(stepRuns, 1);
    QCOMPARE(aheadRuns.load(), 1);
    w.close();
}

void BrowserPreloadTest::stepDoneAheadNeedsNoEventLoop_data() {
    QTest::addColumn<bool>("provided"); // what the worker's part returns
    QTest::newRow("the worker's part provides the step") << true;
    QTest::newRow("the step is left to the GUI thread") << false;
}

// A step whose part on the worker provided what the step does lets the
// worker go on to the plugin without the event loop, and the step itself
// runs once, at the load; one left to the GUI thread runs there before the
// plugin is mapped, with the event loop.
void BrowserPreloadTest::stepDoneAheadNeedsNoEventLoop() {
    QFETCH(bool, provided);
    const QString file = copyOf(QStringLiteral("fakebrowser_sharedcontext"),
                                QStringLiteral("ahead-") + QTest::currentDataTag());
    QVERIFY(!file.isEmpty());
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    tk::PluginLoader *loader = browserhost::loader();
    int stepRuns = 0;
    bool mappedAtStep = false;
    loader->setHostStep(
        QStringLiteral("SharedOpenGLContext"),
        [&] {
            ++stepRuns;
            mappedAtStep = mapped(file);
        },
        {}, [provided] { return provided; });

    w.mnuViewWebBrowser->hover();
    loader->waitForPreload();
    QCOMPARE(mapped(file), provided);
    QCOMPARE(loader->preloading(), !provided);
    QTRY_VERIFY(mapped(file) && !loader->preloading());
    QCOMPARE(stepRuns, provided ? 0 : 1);

    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 1);
    QCOMPARE(stepRuns, 1);
    QCOMPARE(mappedAtStep, provided);
    w.close();
}

// The click comes while the library is still being mapped: it waits for the
// background load and opens the window, once.
void BrowserPreloadTest::clickBeforeThePreloadHasFinished() {
    const QString file = copyOf(QStringLiteral("fakebrowser_held"), QStringLiteral("held"));
    QVERIFY(!file.isEmpty());
    const QString hold = QFileInfo(file).path() + QStringLiteral("/hold");
    {
        QFile h(hold);
        QVERIFY(h.open(QIODevice::WriteOnly));
    }
    qputenv("FAKE_BROWSER_HOLD", QFile::encodeName(hold));
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;

    w.mnuView->popup(w.mapToGlobal(QPoint(10, 10)));
    tk::PluginLoader *loader = browserhost::loader();
    // Begun once the menu is on the screen; its end cannot come while the
    // hold file is there.
    QTRY_VERIFY(QFile::exists(hold + QStringLiteral(".entered")));
    QVERIFY(loader->preloading());
    QCOMPARE(openWindows(), 0);
    // Let go only once the click waits for the worker: a click that did not
    // wait would find the library still held.
    bool waited = false;
    loader->setPreloadWaitHook([&] {
        waited = true;
        QFile::remove(hold);
    });
    w.mnuView->hide();
    w.mnuViewWebBrowser->trigger();
    loader->setPreloadWaitHook({});
    QVERIFY(waited);
    QCOMPARE(openWindows(), 1);
    QVERIFY(!loader->preloading());
    QVERIFY(mapped(file));
    // Another View menu and click: the same plugin, nothing loaded again.
    w.mnuView->popup(w.mapToGlobal(QPoint(10, 10)));
    QVERIFY(!loader->preloading());
    w.mnuView->hide();
    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 2);
    w.close();
}

// A preload asked for another file while the first is under way maps that one
// too, with its steps once; the load then takes the file it is asked for.
void BrowserPreloadTest::preloadOfAnotherFileIsServed() {
    const QString first =
        copyOf(QStringLiteral("fakebrowser_sharedcontext"), QStringLiteral("one"));
    const QString second =
        copyOf(QStringLiteral("fakebrowser_sharedcontext"), QStringLiteral("two"));
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    tk::PluginLoader loader(kFile, LUMIVAR_BROWSERWINDOWS_IID);
    int stepRuns = 0;
    loader.setHostStep(QStringLiteral("SharedOpenGLContext"), [&] { ++stepRuns; });
    loader.preload(QFileInfo(first).path());
    loader.preload(QFileInfo(second).path());
    loader.preload(QFileInfo(first).path());
    QTRY_VERIFY(mapped(first) && mapped(second) && !loader.preloading());
    QCOMPARE(stepRuns, 2);
    const tk::PluginResult loaded = loader.load(QFileInfo(second).path());
    QVERIFY2(loaded, qPrintable(loaded.reason()));
    QCOMPARE(loaded.path(), second);
    QCOMPARE(stepRuns, 2);
}

void BrowserPreloadTest::refusedPluginIsNotPreloaded_data() {
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("groupWritable");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a plugin directory its group may write to")
        << "fakebrowser_good" << true << "is writable by others than its owner";
    QTest::newRow("a plugin that asks for a step nobody provides")
        << "fakebrowser_unknownstep" << false
        << "the plugin requires TeleportTheUser, which this program does not provide";
}

// What the loader refuses is never mapped ahead; the click reports it as
// before.
void BrowserPreloadTest::refusedPluginIsNotPreloaded() {
    QFETCH(QString, plugin);
    QFETCH(bool, groupWritable);
    QFETCH(QString, reason);
    const QString file = copyOf(plugin, QStringLiteral("refused-") + QTest::currentDataTag());
    QVERIFY(!file.isEmpty());
    const QString dir = QFileInfo(file).path();
    if (groupWritable)
        QVERIFY(QFile::setPermissions(dir, QFile::permissions(dir) | QFile::WriteGroup));
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;

    w.mnuView->popup(w.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(w.mnuView));
    w.mnuViewWebBrowser->hover();
    QTest::qWait(0);
    QVERIFY(!browserhost::loader()->preloading());
    QVERIFY(!mapped(file));
    w.mnuView->hide();

    auto box = lumivar::test::answerMessageBox();
    w.mnuViewWebBrowser->trigger();
    QVERIFY(box->shown);
    QVERIFY2(box->text.contains(reason), qPrintable(box->text));
    QVERIFY(!mapped(file));
    QCOMPARE(openWindows(), 0);
    w.close();
}

LUMIVAR_TEST_MAIN(BrowserPreloadTest)
#include "tst_browserpreload.moc"
