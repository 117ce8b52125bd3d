// SPDX-License-Identifier: MIT
// Termination signals and the store they must not cut short, in a probe
// process (termination_probe) that handles them as the program does and says
// how far its close got.
#include "testmain.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace {

// One run of the probe, driven through its standard input and read through
// its standard output.
class Probe {
public:
    explicit Probe(const QString &mode) {
        mProcess.setProgram(QStringLiteral(LUMIVAR_TERMINATION_PROBE));
        mProcess.setArguments({mode});
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
    }
    ~Probe() {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished(10000);
        }
    }

    // Whether the probe said the line (before it ended, if it did).
    bool waitFor(const QByteArray &line) {
        (void)QTest::qWaitFor(
            [&] { return lines().contains(line) || mProcess.state() == QProcess::NotRunning; },
            60000);
        return lines().contains(line);
    }

    // Sends the signal and waits until the probe has taken it: two of a kind
    // that are pending at once would be one.
    void send(int sig) {
        ::kill(pid_t(mProcess.processId()), sig);
        (void)QTest::qWaitFor([&] { return !pending(sig); }, 60000);
    }

    void release() { mProcess.write("go\n"); }

    bool waitForEnd() {
        return mProcess.state() == QProcess::NotRunning || mProcess.waitForFinished(60000);
    }

    // The signal that ended it; 0 when it exited, with its exit status in `code`.
    int endedBy(int *code) {
        *code = mProcess.exitCode();
        return mProcess.exitStatus() == QProcess::CrashExit ? mProcess.exitCode() : 0;
    }

    QByteArrayList lines() {
        mOutput += mProcess.readAllStandardOutput();
        QByteArrayList out = mOutput.split('\n');
        if (out.back().isEmpty())
            out.removeLast();
        return out;
    }

private:
    bool pending(int sig) const {
        QFile status(QStringLiteral("/proc/%1/status").arg(mProcess.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("ShdPnd:"))
                return line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (sig - 1));
        }
        return false;
    }

    QProcess mProcess;
    QByteArray mOutput;
};

} // namespace

class TerminationTest : public QObject {
    Q_OBJECT
private slots:
    void furtherSignals_data();
    void furtherSignals();
};

using Signals = QList<int>;

void TerminationTest::furtherSignals_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("firstAfter"); // the line the first signal waits for
    QTest::addColumn<int>("first");
    QTest::addColumn<QByteArray>("furtherAfter"); // and the further ones (empty: none)
    QTest::addColumn<Signals>("further");
    QTest::addColumn<QByteArrayList>("said"); // all the probe says
    QTest::addColumn<int>("endedBy");         // 0: it exits with status 0

    const QByteArrayList stored = {"ready", "request", "store-begun", "store-done"};
    QTest::newRow("one signal: the close stores, exit 0")
        << "store" << QByteArray("ready") << SIGTERM << QByteArray() << Signals{} << stored << 0;
    QTest::newRow("a second SIGTERM during the store waits for its end")
        << "store" << QByteArray("ready") << SIGTERM << QByteArray("store-begun")
        << Signals{SIGTERM} << stored << SIGTERM;
    QTest::newRow("a hundred SIGTERMs during the store wait for its end")
        << "store" << QByteArray("ready") << SIGTERM << QByteArray("store-begun")
        << Signals(99, SIGTERM) << stored << SIGTERM;
    QTest::newRow("a SIGINT during a SIGHUP's store ends it by SIGINT")
        << "store" << QByteArray("ready") << SIGHUP << QByteArray("store-begun") << Signals{SIGINT}
        << stored << SIGINT;
    QTest::newRow("signals during a store begun by File > Close")
        << "file-close" << QByteArray("store-begun") << SIGTERM << QByteArray("store-begun")
        << Signals{SIGTERM} << QByteArrayList{"ready", "store-begun", "store-done"} << SIGTERM;
    QTest::newRow("a second SIGTERM after the store ends the program")
        << "after-store" << QByteArray("ready") << SIGTERM << QByteArray("store-done")
        << Signals{SIGTERM} << stored << SIGTERM;
    // A close that works far longer than the grace (many windows on a loaded
    // machine) but keeps making progress is not cut before its store.
    QTest::newRow("a second SIGTERM during a long close that makes progress waits for its store")
        << "slow-close" << QByteArray("ready") << SIGTERM << QByteArray("request")
        << Signals{SIGTERM} << stored << SIGTERM;
    // A user presses Ctrl+C again on a program that hangs before its store.
    QTest::newRow("a second Ctrl+C ends a program whose event loop hangs")
        << "hang-loop" << QByteArray("ready") << SIGINT << QByteArray("ready") << Signals{SIGINT}
        << QByteArrayList{"ready"} << SIGINT;
    QTest::newRow("a second Ctrl+C ends a program whose close hangs before the store")
        << "hang-close" << QByteArray("ready") << SIGINT << QByteArray("request") << Signals{SIGINT}
        << QByteArrayList{"ready", "request"} << SIGINT;
    QTest::newRow("a second Ctrl+C ends a close that made progress, then hangs before the store")
        << "slow-hang" << QByteArray("ready") << SIGINT << QByteArray("request") << Signals{SIGINT}
        << QByteArrayList{"ready", "request"} << SIGINT;
}

void TerminationTest::furtherSignals() {
    QFETCH(QString, mode);
    QFETCH(QByteArray, firstAfter);
    QFETCH(int, first);
    QFETCH(QByteArray, furtherAfter);
    QFETCH(Signals, further);
    QFETCH(QByteArrayList, said);
    QFETCH(int, endedBy);

    Probe probe(mode);
    QVERIFY2(probe.waitFor(firstAfter), probe.lines().join(' '));
    probe.send(first);
    if (!further.isEmpty()) {
        QVERIFY2(probe.waitFor(furtherAfter), probe.lines().join(' '));
        for (int sig : further)
            probe.send(sig);
    }
    // A store under way lasts until now.
    probe.release();
    QVERIFY(probe.waitForEnd());
    QCOMPARE(probe.lines(), said);
    int code = -1;
    QCOMPARE(probe.endedBy(&code), endedBy);
    if (endedBy == 0)
        QCOMPARE(code, 0);
}

LUMIVAR_TEST_MAIN(TerminationTest)
#include "tst_termination.moc"
