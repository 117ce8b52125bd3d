// SPDX-License-Identifier: MIT
// Every window a user works in is in the window manager's switcher and
// groups with the main window; the splash stays out of the taskbar and the
// switcher; the About box is a modal dialog of the main window. The window
// properties are read with xprop, as a window manager sees them, not with the
// code that sets them. Window managers leave out of their Alt+Tab lists what
// carries _NET_WM_STATE_SKIP_TASKBAR (openbox for normal windows that are not
// modal; mutter and KWin likewise), so that hint is what keeps a window out.
#include "browser_testmain.h"
#include "modalhelper.h"

#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "browser/frmbrowser.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace {

// What xprop prints for a window: each property by name, the lines that
// follow a property (WM_HINTS) joined to it.
QHash<QString, QString> xprop(WId window) {
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
             QStringLiteral("WM_CLASS"), QStringLiteral("WM_CLIENT_LEADER"),
             QStringLiteral("WM_HINTS"), QStringLiteral("WM_TRANSIENT_FOR"),
             QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_WINDOW_TYPE")});
    QHash<QString, QString> out;
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return out;
    QString last;
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    static const QRegularExpression property(QStringLiteral("^([A-Z_]+)(?: = |:)(.*)$"));
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = property.match(line);
        if (m.hasMatch() && !line.startsWith(QLatin1Char('\t'))) {
            last = m.captured(1);
            const QString value = m.captured(2).trimmed();
            if (!value.endsWith(QLatin1String("not found.")))
                out.insert(last, value);
        } else if (!last.isEmpty()) {
            out[last] += QLatin1Char('\n') + line.trimmed();
        }
    }
    return out;
}

QString groupLeader(const QString &hints) {
    static const QRegularExpression leader(QStringLiteral("group leader: (0x[0-9a-f]+)"));
    return leader.match(hints).captured(1);
}

QString hex(WId window) {
    return QStringLiteral("0x") + QString::number(window, 16);
}

} // namespace

class SwitcherTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowsGroupAndReach_data();
    void windowsGroupAndReach();

private:
    // Shows the window of the row and calls `check` with it on screen.
    void withWindow(const QString &window, const std::function<void(QWidget *)> &check);

    std::unique_ptr<frmMain> mMain;
    QHash<QString, QString> mMainProperties;
};

void SwitcherTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("needs xprop (scripts/deps.sh test installs it)");
    mMain = std::make_unique<frmMain>();
    mMain->Load();
    mMain->Show();
    QVERIFY(QTest::qWaitForWindowExposed(mMain.get()));
    mMainProperties = xprop(mMain->winId());
    QVERIFY2(mMainProperties.contains(QStringLiteral("WM_CLASS")),
             qPrintable(QStringList(mMainProperties.keys()).join(QLatin1Char(' '))));
}

void SwitcherTest::cleanup() {
    while (tk::Forms::Count() > 1) {
        QWidget *w = tk::Forms::At(tk::Forms::Count() - 1);
        if (w == mMain.get())
            break;
        tk::Forms::Remove(w);
        delete w;
    }
}

void SwitcherTest::withWindow(const QString &window, const std::function<void(QWidget *)> &check) {
    if (window == QLatin1String("main window")) {
        check(mMain.get());
    } else if (window == QLatin1String("browser window")) {
        auto *browser = new frmBrowser;
        browser->Show();
        QVERIFY(QTest::qWaitForWindowExposed(browser));
        check(browser);
        browser->close();
    } else if (window == QLatin1String("About box")) {
        bool seen = false;
        lumivar::test::onNextModal([&](QWidget *box) {
            if (QTest::qWaitForWindowExposed(box)) {
                seen = true;
                check(box);
            }
            box->close();
        });
        frmAbout::ShowModal(mMain.get());
        QVERIFY(seen);
    } else {
        QPointer<frmSplash> splash = new frmSplash;
        splash->Show();
        QVERIFY(splash->windowHandle() && splash->windowHandle()->isExposed());
        check(splash);
        splash->Unload();
    }
}

void SwitcherTest::windowsGroupAndReach_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("inSwitcher");
    QTest::addColumn<QString>("type");
    QTest::newRow("main window") << QStringLiteral("main window") << true
                                 << QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL");
    QTest::newRow("browser window")
        << QStringLiteral("browser window") << true << QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL");
    // A modal dialog of the main window: it comes and goes with its owner.
    QTest::newRow("About box") << QStringLiteral("About box") << false
                               << QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG");
    QTest::newRow("splash") << QStringLiteral("splash") << false
                            << QStringLiteral("_NET_WM_WINDOW_TYPE_SPLASH");
}

void SwitcherTest::windowsGroupAndReach() {
    QFETCH(QString, window);
    QFETCH(bool, inSwitcher);
    QFETCH(QString, type);
    bool checked = false;
    withWindow(window, [&](QWidget *w) {
        const QHash<QString, QString> props = xprop(w->winId());
        const QString state = props.value(QStringLiteral("_NET_WM_STATE"));
        QCOMPARE(!state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), inSwitcher);
        QCOMPARE(!state.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER")), inSwitcher);
        QVERIFY2(props.value(QStringLiteral("_NET_WM_WINDOW_TYPE")).startsWith(type),
                 qPrintable(props.value(QStringLiteral("_NET_WM_WINDOW_TYPE"))));
        // Grouped with the main window: the same class, client leader and
        // window group, so that a taskbar that groups shows them as one.
        for (const char *name : {"WM_CLASS", "WM_CLIENT_LEADER"}) {
            const QString key = QLatin1String(name);
            QVERIFY2(!props.value(key).isEmpty(), name);
            QCOMPARE(props.value(key), mMainProperties.value(key));
        }
        const QString leader = groupLeader(props.value(QStringLiteral("WM_HINTS")));
        QVERIFY2(!leader.isEmpty(), qPrintable(props.value(QStringLiteral("WM_HINTS"))));
        QCOMPARE(leader, groupLeader(mMainProperties.value(QStringLiteral("WM_HINTS"))));
        // The About box belongs to the main window.
        if (window == QLatin1String("About box")) {
            QVERIFY(w->isModal());
            QCOMPARE(props.value(QStringLiteral("WM_TRANSIENT_FOR")),
                     QStringLiteral("window id # ") + hex(mMain->winId()));
        } else if (inSwitcher) {
            // A window of its own, not one that goes with another.
            QVERIFY(!props.contains(QStringLiteral("WM_TRANSIENT_FOR")));
        }
        checked = true;
    });
    QVERIFY(checked);
}

LUMIVAR_BROWSER_TEST_MAIN(SwitcherTest)
#include "tst_switcher.moc"
