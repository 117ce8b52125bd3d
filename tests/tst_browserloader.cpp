// SPDX-License-Identifier: MIT
// Loading the browser plugin: every way it can fail is reported to the user
// and on standard error, the main window goes on working, and a later View >
// Web Browser tries again.
#include "modalhelper.h"
#include "stderrcapture.h"
#include "testmain.h"

#include "mainwindow/browserloader.h"
#include "mainwindow/frmmain.h"
#include "toolkit/forms.h"

namespace {

int openWindows() {
    int n = 0;
    for (int i = 0; i < tk::Forms::Count(); ++i)
        n += tk::Forms::At(i)->objectName() == QLatin1String("fakeBrowserWindow");
    return n;
}

} // namespace

class BrowserLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void pluginDirectory();
    void failureIsReported_data();
    void failureIsReported();
    // Last: once loaded, the plugin stays loaded for the rest of the run.
    void laterAttemptLoadsAfterFailure();
};

void BrowserLoaderTest::pluginDirectory() {
    qputenv("LUMIVAR_PLUGIN_DIR", "/some/where");
    QCOMPARE(mainwindow::browserPluginDirectory(), QStringLiteral("/some/where"));
    // Unset (or empty), a program run from the build tree uses the build
    // tree's plugins.
    qputenv("LUMIVAR_PLUGIN_DIR", "");
    QCOMPARE(mainwindow::browserPluginDirectory(), QStringLiteral(LUMIVAR_BUILD_PLUGIN_DIR));
}

void BrowserLoaderTest::failureIsReported_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("reason");
    const QString root = QStringLiteral(FAKE_PLUGIN_ROOT);
    QTest::newRow("no plugin in the directory")
        << root + "/nowhere" << root + "/nowhere/liblumivarbrowser.so: no such file";
    QTest::newRow("a library that is not a plugin") << root + "/fakebrowser_notaplugin"
                                                    << "liblumivarbrowser.so: ";
    QTest::newRow("a plugin for another version of the interface")
        << root + "/fakebrowser_old"
        << "provides io.github.lumivar.Lumivar.BrowserWindows/0.9, not "
           "io.github.lumivar.Lumivar.BrowserWindows/1.0";
    QTest::newRow("a plugin whose own library is missing") << root + "/fakebrowser_missingdep"
                                                           << "libfakebrowser_dependency.so";
}

void BrowserLoaderTest::failureIsReported() {
    QFETCH(QString, dir);
    QFETCH(QString, reason);
    qputenv("LUMIVAR_PLUGIN_DIR", dir.toLocal8Bit());
    frmMain w;
    w.Load();
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    lumivar::test::StderrCapture err;
    auto box = lumivar::test::answerMessageBox();
    w.mnuViewWebBrowser->trigger();
    const QString said = err.text();

    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Lumivar"));
    QVERIFY2(box->text.startsWith(QLatin1String("The web browser could not be started.\n\n")),
             qPrintable(box->text));
    QVERIFY2(box->text.contains(reason), qPrintable(box->text));
    QCOMPARE(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The same reason, one line on standard error.
    QVERIFY2(said.startsWith(QLatin1String("lumivar: the web browser could not be started: ")),
             qPrintable(said));
    QVERIFY2(said.contains(reason), qPrintable(said));
    QCOMPARE(said.count(QLatin1Char('\n')), 1);

    // Nothing opened, and the main window still takes its commands.
    QCOMPARE(openWindows(), 0);
    QVERIFY(w.isVisible());
    auto placeholder = lumivar::test::answerMessageBox();
    w.mnuEditCut->trigger();
    QCOMPARE(placeholder->text, QStringLiteral("Add 'mnuEditCut_Click' code."));
    w.close();
}

void BrowserLoaderTest::laterAttemptLoadsAfterFailure() {
    frmMain w;
    w.Load();
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    qputenv("LUMIVAR_PLUGIN_DIR", FAKE_PLUGIN_ROOT "/nowhere");
    auto box = lumivar::test::answerMessageBox();
    w.mnuViewWebBrowser->trigger();
    QVERIFY(box->shown);
    QCOMPARE(openWindows(), 0);

    qputenv("LUMIVAR_PLUGIN_DIR", FAKE_PLUGIN_ROOT "/fakebrowser_good");
    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 1);
    // Loaded once, it stays: a plugin directory that has gone no longer matters.
    qputenv("LUMIVAR_PLUGIN_DIR", FAKE_PLUGIN_ROOT "/nowhere");
    w.mnuViewWebBrowser->trigger();
    QCOMPARE(openWindows(), 2);
    w.close();
    QCOMPARE(tk::Forms::Count(), 0);
}

LUMIVAR_TEST_MAIN(BrowserLoaderTest)
#include "tst_browserloader.moc"
