// SPDX-License-Identifier: MIT
// The web engine's start, each case in a process of its own where nothing of
// the engine has run before: it starts with the first browser, and it starts
// quietly on standard error unless the user's logging rules ask otherwise.
#include "browser_testmain.h"
#include "httpserver.h"

#include "browser/webbrowser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>

#include <unistd.h>

using lumivar::test::HttpServer;

namespace {

// Processes whose parent is this test process and whose program is the
// engine's helper.
int engineChildProcesses() {
    int n = 0;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile stat(dir + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid ...; comm may hold spaces, so read after the last ')'.
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest.at(1).toLongLong() == getpid() &&
            line.contains("(QtWebEngineProc"))
            ++n;
    }
    return n;
}

// A loopback port that nothing listens on.
quint16 closedPort() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

} // namespace

class TestBrowserEngineStart : public QObject {
    Q_OBJECT
private slots:
    void engineStartsWithTheFirstBrowser();
    void engineIsQuietOnStandardError_data();
    void engineIsQuietOnStandardError();
};

// Nothing of the engine may start before a browser exists.
void TestBrowserEngineStart::engineStartsWithTheFirstBrowser() {
    QCOMPARE(engineChildProcesses(), 0);
    HttpServer server;
    QVERIFY(server.start());
    server.page(QStringLiteral("/a"), QStringLiteral("Page A"));
    WebBrowser b;
    b.resize(400, 300);
    b.show();
    QSignalSpy done(&b, &WebBrowser::DownloadComplete);
    b.Navigate(server.url(QStringLiteral("/a")));
    BROWSER_WAIT(done.count() > 0 && !b.Busy());
    QCOMPARE(b.LocationName(), QStringLiteral("Page A"));
    QVERIFY(engineChildProcesses() > 0);
}

// The engine's start-up report and what pages write to their console stay off
// standard error, unless the user's QT_LOGGING_RULES ask for them; what the
// program says itself is still there.
void TestBrowserEngineStart::engineIsQuietOnStandardError_data() {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString own = QStringLiteral("probe: both pages loaded");
    const QString report = QStringLiteral("qt.webenginecontext:");
    const QString console = QStringLiteral("js: page console line");
    const QString errorPage = QStringLiteral("crbug/1173575");
    QTest::newRow("no rules of the user")
        << QString() << QStringList{own} << QStringList{report, console, errorPage};
    QTest::newRow("the user asks for the engine's report")
        << QStringLiteral("qt.webenginecontext.info=true") << QStringList{own, report}
        << QStringList{console};
    QTest::newRow("the user asks for the pages' console")
        << QStringLiteral("js.warning=true") << QStringList{own, console} << QStringList{report};
}

void TestBrowserEngineStart::engineIsQuietOnStandardError() {
    QFETCH(QString, rules);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    HttpServer server;
    QVERIFY(server.start());
    server.page(QStringLiteral("/console"), QStringLiteral("Console"),
                QStringLiteral("<script>console.warn('page console line');</script>"));
    const quint16 port = closedPort();
    QVERIFY(port != 0);

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    env.remove(QStringLiteral("QT_LOGGING_CONF"));
    if (!rules.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    probe.setProcessEnvironment(env);
    probe.start(
        QStringLiteral(LUMIVAR_QUIET_PROBE),
        {server.url(QStringLiteral("/console")), QStringLiteral("http://127.0.0.1:%1/").arg(port)});
    QVERIFY2(probe.waitForStarted(), qPrintable(probe.errorString()));
    // The server answers from this process's event loop while the probe runs.
    QTRY_VERIFY_WITH_TIMEOUT(probe.state() == QProcess::NotRunning, 90000);
    const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QVERIFY2(probe.exitCode() == 0, qPrintable(err));
    for (const QString &text : present)
        QVERIFY2(err.contains(text), qPrintable(text + QStringLiteral(" missing in:\n") + err));
    for (const QString &text : absent)
        QVERIFY2(!err.contains(text), qPrintable(text + QStringLiteral(" found in:\n") + err));
}

LUMIVAR_BROWSER_TEST_MAIN(TestBrowserEngineStart)
#include "tst_browser_engine_start.moc"
