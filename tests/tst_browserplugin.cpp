// SPDX-License-Identifier: MIT
// The real browser plugin from the main window: the web engine is not in the
// process until the first browser window is wanted, and neither the program
// nor its core library links it. Names resolve to nothing here (see main), so
// the default start address never leaves the machine.
#include "mainwindowrun.h"
#include "testmain.h"

#include "mainwindow/frmmain.h"
#include "run/application.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

QList<QWidget *> browserWindows() {
    QList<QWidget *> out;
    for (int i = 0; i < tk::Forms::Count(); ++i) {
        QWidget *w = tk::Forms::At(i);
        if (QLatin1String(w->metaObject()->className()) == QLatin1String("frmBrowser"))
            out << w;
    }
    return out;
}

// The libraries a file names as needed (its dynamic section's NEEDED entries).
QStringList neededLibraries(const QString &file) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
        return {QStringLiteral("readelf failed on ") + file};
    QStringList out;
    static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString &line :
         QString::fromLocal8Bit(readelf.readAllStandardOutput()).split('\n')) {
        const auto m = needed.match(line);
        if (m.hasMatch())
            out << m.captured(1);
    }
    return out;
}

} // namespace

class BrowserPluginTest : public QObject {
    Q_OBJECT
private slots:
    void programLinksNoWebEngine_data();
    void programLinksNoWebEngine();
    void engineLoadedWithTheFirstBrowserWindow();
};

void BrowserPluginTest::programLinksNoWebEngine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("webEngine");
    QTest::newRow("the executable") << QStringLiteral(LUMIVAR_EXECUTABLE) << false;
    QTest::newRow("the core library") << QStringLiteral(LUMIVAR_CORE_LIBRARY) << false;
    QTest::newRow("the browser plugin") << QStringLiteral(LUMIVAR_BROWSER_PLUGIN) << true;
}

void BrowserPluginTest::programLinksNoWebEngine() {
    QFETCH(QString, file);
    QFETCH(bool, webEngine);
    const QStringList needed = neededLibraries(file);
    QVERIFY2(!needed.isEmpty(), qPrintable(file));
    QCOMPARE(needed.filter(QStringLiteral("libQt6WebEngine")).isEmpty(), !webEngine);
    QVERIFY2(!needed.filter(QStringLiteral("libQt6Widgets")).isEmpty(), qPrintable(file));
}

void BrowserPluginTest::engineLoadedWithTheFirstBrowserWindow() {
    // The plugin built with the tests, named by tests/CMakeLists.txt.
    QCOMPARE(QFileInfo(qEnvironmentVariable("LUMIVAR_PLUGIN_DIR")).canonicalFilePath(),
             QFileInfo(QStringLiteral(LUMIVAR_BROWSER_PLUGIN)).canonicalPath());
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    QVERIFY(!lumivar::test::webEngineMapped());

    w.mnuViewWebBrowser->trigger();
    QVERIFY(lumivar::test::webEngineMapped());
    QList<QWidget *> windows = browserWindows();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows[0]->isVisible());
    QVERIFY(!windows[0]->parentWidget());
    // The engine starts and navigates (to an address that resolves to nothing).
    QTRY_VERIFY_WITH_TIMEOUT(!windows[0]->windowTitle().isEmpty() &&
                                 windows[0]->windowTitle() != QLatin1String("Working..."),
                             30000);
    w.mnuViewWebBrowser->trigger();
    QCOMPARE(browserWindows().size(), 2);

    w.close();
    QTRY_COMPARE(browserWindows().size(), 0);
    QCOMPARE(tk::Forms::Count(), 0);
}

// Every host name resolves to nothing but the loopback address.
LUMIVAR_TEST_MAIN_WITH(BrowserPluginTest,
                       qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                               R"(--host-resolver-rules="MAP * ~NOTFOUND , EXCLUDE 127.0.0.1")"))
#include "tst_browserplugin.moc"
