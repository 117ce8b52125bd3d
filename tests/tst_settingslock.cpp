// SPDX-License-Identifier: MIT
// The lock beside the settings file against other writers acting at the
// moments that matter: between a lock's judgement and its removal, and at a
// lock file the system will not let it look at.
#include "filehelpers.h"
#include "testmain.h"

#include "platform/settingslock.h"

#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using lumivar::test::readAll;
using lumivar::test::writeFile;
using platform::SettingsLock;

namespace {

// A process id that no running process has: one that has just ended.
qint64 endedPid() {
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {});
    const qint64 pid = p.waitForStarted() ? p.processId() : 0;
    p.waitForFinished();
    return pid ? pid : 0x7ffffff0;
}

QByteArray host() {
    return QSysInfo::machineHostName().toUtf8();
}

// A lock of this process as another program of its name would write it: a
// holder shown to be running.
QByteArray runningHoldersText() {
    return QByteArray::number(qint64(::getpid())) + '\n' +
           readAll(QStringLiteral("/proc/self/comm")).trimmed() + '\n' + host() + '\n';
}

QByteArray ownText() {
    return QByteArray::number(qint64(::getpid())) + "\nlumivar\n" + host() + '\n';
}

ino_t inodeOf(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class TestSettingsLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void onlyItsOwnLockIsGivenUp_data();
    void onlyItsOwnLockIsGivenUp();
    void onlyTheStaleLockJudgedIsTakenOver_data();
    void onlyTheStaleLockJudgedIsTakenOver();
    void aLockThatCannotBeLookedAtEndsTheWait_data();
    void aLockThatCannotBeLookedAtEndsTheWait();

private:
    // What is in the lock's directory besides the settings file: nothing is
    // left under a name of its own.
    QStringList entries() const {
        return QDir(mDir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
    }

    QString mDir;
    QString mFile;
    QString mLock;
};

void TestSettingsLock::init() {
    static int count = 0;
    mDir = lumivar::test::home().filePath(QStringLiteral("locks-%1").arg(++count));
    QVERIFY(QDir().mkpath(mDir));
    mFile = mDir + QStringLiteral("/lumivar.conf");
    mLock = mFile + QStringLiteral(".lock");
}

// While the lock is held, another writer acts at its place (a program that
// took it over as stale, as QLockFile may, and made its own): giving the lock
// up removes the file only when it is still the one made here, by identity
// and by text; another writer's lock stands, even in the inode of the one
// made here.
void TestSettingsLock::onlyItsOwnLockIsGivenUp_data() {
    QTest::addColumn<QString>("another");
    QTest::addColumn<bool>("stands"); // another writer's lock, afterwards
    QTest::newRow("nobody") << "nothing" << false;
    QTest::newRow("another writer took it over and gave it up") << "removes" << false;
    QTest::newRow("another writer's lock in its place") << "replaces" << true;
    QTest::newRow("another writer's lock in its inode") << "rewrites" << true;
}

void TestSettingsLock::onlyItsOwnLockIsGivenUp() {
    QFETCH(QString, another);
    QFETCH(bool, stands);
    const QByteArray theirs = "4242\nOther\n" + host() + '\n';
    {
        SettingsLock lock(mFile);
        int removals = 0;
        lock.setHooks({[&](SettingsLock::Removal removal) {
                           QCOMPARE(removal, SettingsLock::Removal::GivingUp);
                           ++removals;
                           if (another == QLatin1String("removes")) {
                               QVERIFY(QFile::remove(mLock));
                           } else if (another == QLatin1String("replaces")) {
                               QVERIFY(QFile::remove(mLock));
                               QVERIFY(writeFile(mLock, theirs));
                           } else if (another == QLatin1String("rewrites")) {
                               const ino_t inode = inodeOf(mLock);
                               QVERIFY(writeFile(mLock, theirs));
                               QCOMPARE(inodeOf(mLock), inode);
                           }
                       },
                       {}});
        QString why;
        QCOMPARE(lock.lock(0, why), SettingsLock::Result::Locked);
        QCOMPARE(readAll(mLock), ownText());
        lock.unlock();
        QCOMPARE(removals, 1);
        lock.unlock(); // once given up, there is nothing left to give up
        QCOMPARE(removals, 1);
    }
    if (stands) {
        QCOMPARE(readAll(mLock), theirs);
        QCOMPARE(entries(), QStringList{QStringLiteral("lumivar.conf.lock")});
    } else {
        QCOMPARE(entries(), QStringList());
    }
}

// A stale lock (its holder has ended) is judged; before it is removed,
// another writer acts at its place. Only the lock judged is removed: a lock
// another writer has made there since stands, and the wait goes on for it.
void TestSettingsLock::onlyTheStaleLockJudgedIsTakenOver_data() {
    QTest::addColumn<QString>("another");
    QTest::addColumn<int>("result"); // SettingsLock::Result
    QTest::newRow("nobody") << "nothing" << int(SettingsLock::Result::Locked);
    QTest::newRow("another writer took it over and gave it up")
        << "removes" << int(SettingsLock::Result::Locked);
    QTest::newRow("another writer took it over and holds it")
        << "holds" << int(SettingsLock::Result::Busy);
    QTest::newRow("QLockFile took it over and holds it")
        << "qlockfile" << int(SettingsLock::Result::Busy);
}

void TestSettingsLock::onlyTheStaleLockJudgedIsTakenOver() {
    QFETCH(QString, another);
    QFETCH(int, result);
    const QByteArray stale = QByteArray::number(endedPid()) + "\nlumivar\n" + host() + '\n';
    QVERIFY(writeFile(mLock, stale));
    QLockFile qlock(mLock);
    int takeovers = 0;
    SettingsLock lock(mFile);
    lock.setHooks({[&](SettingsLock::Removal removal) {
                       if (removal != SettingsLock::Removal::TakingOver || takeovers++ > 0)
                           return;
                       QCOMPARE(readAll(mLock), stale);
                       if (another == QLatin1String("nothing"))
                           return;
                       QVERIFY(QFile::remove(mLock));
                       if (another == QLatin1String("holds"))
                           QVERIFY(writeFile(mLock, runningHoldersText()));
                       else if (another == QLatin1String("qlockfile"))
                           QVERIFY(qlock.tryLock(0));
                   },
                   {}});
    QString why;
    QCOMPARE(int(lock.lock(0, why)), result);
    QCOMPARE(takeovers, 1);
    if (result == int(SettingsLock::Result::Locked)) {
        QCOMPARE(readAll(mLock), ownText());
        lock.unlock();
        QCOMPARE(entries(), QStringList());
        return;
    }
    QVERIFY2(why.contains(QLatin1String("locked through")) && why.contains(mLock), qPrintable(why));
    QCOMPARE(entries(), QStringList{QStringLiteral("lumivar.conf.lock")});
    if (another == QLatin1String("qlockfile")) {
        QVERIFY(qlock.isLocked());
        qint64 pid = 0;
        QString hostName, appName;
        QVERIFY(qlock.getLockInfo(&pid, &hostName, &appName));
        QCOMPARE(pid, qint64(::getpid()));
        qlock.unlock();
        QCOMPARE(entries(), QStringList());
    } else {
        QCOMPARE(readAll(mLock), runningHoldersText());
    }
}

// The lock's place holds a file the system will not let the lock look at:
// the wait ends at once, saying why, whatever is left of it, and the file is
// left as it was.
void TestSettingsLock::aLockThatCannotBeLookedAtEndsTheWait_data() {
    QTest::addColumn<int>("error");
    QTest::newRow("permission denied") << EACCES;
    QTest::newRow("an input/output error") << EIO;
    QTest::newRow("out of memory") << ENOMEM;
}

void TestSettingsLock::aLockThatCannotBeLookedAtEndsTheWait() {
    QFETCH(int, error);
    QVERIFY(writeFile(mLock, runningHoldersText()));
    int looks = 0;
    SettingsLock lock(mFile);
    lock.setHooks({{}, [&](const char *, struct stat *) {
                       ++looks;
                       errno = error;
                       return -1;
                   }});
    QString why;
    // Far longer than any test may take: only the failure ends it.
    QCOMPARE(lock.lock(24 * 3600 * 1000, why), SettingsLock::Result::Failed);
    QCOMPARE(looks, 1);
    QVERIFY2(why.contains(mLock) && why.contains(QString::fromLocal8Bit(std::strerror(error))),
             qPrintable(why));
    QCOMPARE(readAll(mLock), runningHoldersText());
    QCOMPARE(entries(), QStringList{QStringLiteral("lumivar.conf.lock")});
}

LUMIVAR_TEST_MAIN(TestSettingsLock)
#include "tst_settingslock.moc"
