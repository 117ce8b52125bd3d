// SPDX-License-Identifier: MIT
// The main window's browser command, on the real web engine: every request is
// kept on this machine by an interceptor that blocks all but loopback.
#include "browser_testmain.h"
#include "modalhelper.h"

#include "browser/addressbox.h"
#include "browser/frmbrowser.h"
#include "mainwindow/frmmain.h"
#include "platform/settings.h"
#include "toolkit/forms.h"

#include <QComboBox>
#include <QSettings>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

class LoopbackOnly : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        const QString host = info.requestUrl().host();
        if (host != QLatin1String("127.0.0.1")) {
            info.block(true);
            ++blocked;
        }
    }
    int blocked = 0;
};

QList<frmBrowser *> browserWindows() {
    QList<frmBrowser *> out;
    for (int i = 0; i < tk::Forms::Count(); ++i) {
        if (auto *b = qobject_cast<frmBrowser *>(tk::Forms::At(i)))
            out << b;
    }
    return out;
}

} // namespace

class MainBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void webBrowserOpensIndependentWindows();
    void closingMainWindowClosesBrowsersLatestFirst();

private:
    LoopbackOnly mInterceptor;
};

void MainBrowserTest::initTestCase() {
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&mInterceptor);
}

void MainBrowserTest::webBrowserOpensIndependentWindows() {
    frmMain w;
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < 3; ++i)
        w.mnuViewWebBrowser->trigger();
    const QList<frmBrowser *> windows = browserWindows();
    QCOMPARE(windows.size(), 3);
    for (frmBrowser *b : windows) {
        QCOMPARE(b->StartingAddress, DefaultStartAddress);
        QVERIFY(b->isVisible());
        QVERIFY(!b->parentWidget()); // shown without an owner
        QCOMPARE(b->cboAddress->count(), 1);
        QCOMPARE(b->cboAddress->itemText(0), DefaultStartAddress);
        QCOMPARE(b->pos(), windows[0]->pos()); // every one opens at the same place
    }
    QVERIFY(windows[0] != windows[1] && windows[1] != windows[2]);
    // The newest window is in front and active, with the view holding the focus.
    QTRY_VERIFY(windows[2]->isActiveWindow());
    QTRY_VERIFY(windows[2]->focusWidget() && windows[2]->focusWidget() != windows[2]->cboAddress);
    // Independent: closing one leaves the others.
    windows[1]->close();
    QTRY_COMPARE(browserWindows().size(), 2);
    QVERIFY(windows[0]->isVisible());
    QVERIFY(windows[2]->isVisible());
    // The default address never left the machine.
    QTRY_VERIFY(mInterceptor.blocked > 0);
    w.close();
    QTRY_COMPARE(browserWindows().size(), 0);
}

void MainBrowserTest::closingMainWindowClosesBrowsersLatestFirst() {
    frmMain w;
    w.Load();
    w.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.mnuViewWebBrowser->trigger();
    w.mnuViewWebBrowser->trigger();
    const QList<frmBrowser *> windows = browserWindows();
    QCOMPARE(windows.size(), 2);
    QStringList order;
    QStringList storedWhenClosed;
    const QString settings = platform::settingsFilePath(QStringLiteral("Lumivar"));
    QFile::remove(settings);
    for (int i = 0; i < 2; ++i) {
        windows[i]->setObjectName(QStringLiteral("browser%1").arg(i + 1));
        connect(windows[i], &QObject::destroyed, this,
                [&order, i] { order << QStringLiteral("browser%1").arg(i + 1); });
    }
    // Watch the close events in order, and whether the settings exist yet.
    struct CloseWatch : QObject {
        QStringList *closed;
        QStringList *stored;
        QString file;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Close) {
                *closed << o->objectName();
                *stored << (QFile::exists(file) ? "stored" : "not stored");
            }
            return false;
        }
    };
    QStringList closed;
    CloseWatch watch;
    watch.closed = &closed;
    watch.stored = &storedWhenClosed;
    watch.file = settings;
    for (frmBrowser *b : windows)
        b->installEventFilter(&watch);
    w.close();
    QCOMPARE(closed, (QStringList{"browser2", "browser1"}));
    QCOMPARE(storedWhenClosed, (QStringList{"not stored", "not stored"}));
    QVERIFY(QFile::exists(settings));
    QSettings s(settings, QSettings::IniFormat);
    QVERIFY(!s.value("Settings/MainWidth").toString().isEmpty());
    QTRY_COMPARE(order, (QStringList{"browser2", "browser1"}));
    QCOMPARE(tk::Forms::Count(), 0);
}

LUMIVAR_BROWSER_TEST_MAIN(MainBrowserTest)
#include "tst_mainbrowser.moc"
