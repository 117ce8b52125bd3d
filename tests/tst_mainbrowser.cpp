// SPDX-License-Identifier: MIT
// The main window's browser command through the browser plugin interface, with
// a stand-in plugin that opens plain windows (no web engine): independent
// windows at the default address, and the close order when the main window
// closes.
#include "mainwindowrun.h"
#include "testmain.h"

#include "mainwindow/frmmain.h"
#include "platform/settings.h"
#include "run/application.h"

#include <QSettings>

namespace {

QList<QWidget *> browserWindows() {
    QList<QWidget *> out;
    for (int i = 0; i < tk::Forms::Count(); ++i) {
        QWidget *w = tk::Forms::At(i);
        if (w->objectName() == QLatin1String("fakeBrowserWindow"))
            out << w;
    }
    return out;
}

} // namespace

class MainBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void webBrowserOpensIndependentWindows();
    void closingMainWindowClosesBrowsersLatestFirst();
};

void MainBrowserTest::webBrowserOpensIndependentWindows() {
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    for (int i = 0; i < 3; ++i)
        w.mnuViewWebBrowser->trigger();
    const QList<QWidget *> windows = browserWindows();
    QCOMPARE(windows.size(), 3);
    for (QWidget *b : windows) {
        QCOMPARE(b->property("startingAddress").toString(), DefaultStartAddress);
        QVERIFY(b->isVisible());
        QVERIFY(!b->parentWidget()); // shown without an owner
    }
    QVERIFY(windows[0] != windows[1] && windows[1] != windows[2]);
    // Independent: closing one leaves the others and the main window.
    windows[1]->close();
    QTRY_COMPARE(browserWindows().size(), 2);
    QVERIFY(windows[0]->isVisible());
    QVERIFY(windows[2]->isVisible());
    QVERIFY(w.isVisible());
    w.close();
    QTRY_COMPARE(browserWindows().size(), 0);
    QCOMPARE(tk::Forms::Count(), 0);
}

void MainBrowserTest::closingMainWindowClosesBrowsersLatestFirst() {
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
    w.mnuViewWebBrowser->trigger();
    w.mnuViewWebBrowser->trigger();
    const QList<QWidget *> windows = browserWindows();
    QCOMPARE(windows.size(), 2);
    const QString settings = platform::settingsFilePath(QStringLiteral("Lumivar"));
    QFile::remove(settings);

    // Each close is recorded with whether the settings had been stored by then.
    struct CloseWatch : QObject {
        QStringList closed;
        QString file;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Close)
                closed << o->property("name").toString() +
                              (QFile::exists(file) ? " stored" : " not stored");
            return false;
        }
    } watch;
    watch.file = settings;
    QStringList destroyed;
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("browser%1").arg(i + 1);
        windows[i]->setProperty("name", name);
        windows[i]->installEventFilter(&watch);
        connect(windows[i], &QObject::destroyed, this, [&destroyed, name] { destroyed << name; });
    }
    w.close();
    QCOMPARE(watch.closed, (QStringList{"browser2 not stored", "browser1 not stored"}));
    QVERIFY(QFile::exists(settings));
    QSettings s(settings, QSettings::IniFormat);
    QVERIFY(!s.value("Settings/MainWidth").toString().isEmpty());
    QTRY_COMPARE(destroyed, (QStringList{"browser2", "browser1"}));
    QCOMPARE(tk::Forms::Count(), 0);
}

LUMIVAR_TEST_MAIN(MainBrowserTest)
#include "tst_mainbrowser.moc"
