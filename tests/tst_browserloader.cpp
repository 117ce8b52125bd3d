// SPDX-License-Identifier: MIT
// Loading the browser plugin: where it is looked for, every way it can fail or
// be refused (reported to the user and on standard error, the main window
// going on working, a later View > Web Browser trying again), and that the file
// the loader checks is the file it loads. Each case has its own application
// object and so its own loader, so the cases run in any order.
#include "mainwindowrun.h"
#include "modalhelper.h"
#include "stderrcapture.h"
#include "testmain.h"

#include "app/browserhost.h"
#include "browserapi/browserwindows.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "run/pluginloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kRoot = QStringLiteral(FAKE_PLUGIN_ROOT);
const QString kFile = QLatin1String(browserapi::PluginFileName);

int openWindows() {
    int n = 0;
    for (int i = 0; i < tk::Forms::Count(); ++i)
        n += tk::Forms::At(i)->objectName() == QLatin1String("fakeBrowserWindow");
    return n;
}

QByteArray processMaps() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

bool mapped(const QString &path) {
    return processMaps().contains(QByteArray(' ' + QFile::encodeName(path) + '\n'));
}

// Whether any file in the directory is mapped into the process.
bool mappedFrom(const QString &dir) {
    return processMaps().contains(QByteArray(' ' + QFile::encodeName(dir) + '/'));
}

// Collects the messages of the category lumivar.plugins while it lives. Qt's
// message handler is a plain function, so the one collector alive is found
// through a pointer; the handler it replaced is put back when it goes.
class PluginMessages {
public:
    PluginMessages()
        : mPrevious(qInstallMessageHandler(&PluginMessages::handle)) {
        sCurrent = this;
        QLoggingCategory::setFilterRules(QStringLiteral("lumivar.plugins.debug=true"));
    }
    ~PluginMessages() {
        QLoggingCategory::setFilterRules({});
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }
    PluginMessages(const PluginMessages &) = delete;
    PluginMessages &operator=(const PluginMessages &) = delete;

    const QStringList &texts() const { return mTexts; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (qstrcmp(context.category, "lumivar.plugins") == 0)
            sCurrent->mTexts.append(text);
        else
            sCurrent->mPrevious(type, context, text);
    }

    static inline PluginMessages *sCurrent = nullptr;
    QtMessageHandler mPrevious;
    QStringList mTexts;
};

tk::PluginLoader browserLoader() {
    return tk::PluginLoader(kFile, LUMIVAR_BROWSERWINDOWS_IID);
}

} // namespace

class BrowserLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pluginDirectory();
    void failureIsReported_data();
    void failureIsReported();
    void laterAttemptLoadsAfterFailure();
    void linkedDirectoryIsFollowedOnce();
    void hostStepComesFromTheMetadata_data();
    void hostStepComesFromTheMetadata();
    void mainWindowProvidesTheSharedContext();
    void stickyRootDirectoryAboveIsTrusted();
    void foreignOwnerIsRefused_data();
    void foreignOwnerIsRefused();
    void codeMappedIsTheCodeChecked_data();
    void codeMappedIsTheCodeChecked();

private:
    // A plugin directory laid out as a test wants it, with the good stand-in's
    // file copied in; returns its path with links resolved.
    QString layOut(const QString &name, QFile::Permissions dirMode, QFile::Permissions fileMode);

    QTemporaryDir mScratch;
    QString mScratchPath;
};

void BrowserLoaderTest::initTestCase() {
    QVERIFY(mScratch.isValid());
    mScratchPath = QFileInfo(mScratch.path()).canonicalFilePath();
    const auto rwx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto rx = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    layOut(QStringLiteral("groupwritable"), rwx | rx | QFile::WriteGroup, rwx | rx);
    layOut(QStringLiteral("worldwritablefile"), rwx | rx, rwx | rx | QFile::WriteOther);
    // A link in a directory of good standing to a file in one that is not:
    // the file's own directory is the one checked.
    const QString linkDir = layOut(QStringLiteral("linktowritable"), rwx | rx, rwx | rx);
    QVERIFY(QFile::remove(linkDir + '/' + kFile));
    QVERIFY(QFile::link(mScratchPath + "/groupwritable/" + kFile, linkDir + '/' + kFile));
    // Qt's loader tries "<file>.avx2" before the file it is given on a CPU with
    // AVX2; here one everyone may write to lies beside a plugin of good standing.
    const QString variantDir = layOut(QStringLiteral("variant"), rwx | rx, rwx | rx);
    QVERIFY(QFile::copy(variantDir + '/' + kFile, variantDir + '/' + kFile + ".avx2"));
    QVERIFY(QFile::setPermissions(variantDir + '/' + kFile + ".avx2",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    // The same with a variant only its owner may write to: Qt would still load
    // it in place of the file whose metadata was read.
    const QString ownVariantDir = layOut(QStringLiteral("ownvariant"), rwx | rx, rwx | rx);
    QVERIFY(QFile::copy(ownVariantDir + '/' + kFile, ownVariantDir + '/' + kFile + ".avx2"));
    // A plugin directory of good standing in a directory everyone may write to
    // (and not sticky): anyone could put another "plugins" in its place.
    const auto all = rwx | rx | QFile::WriteGroup | QFile::WriteOther;
    QVERIFY(!layOut(QStringLiteral("openparent/plugins"), rwx | rx, rwx | rx).isEmpty());
    QVERIFY(QFile::setPermissions(mScratchPath + "/openparent", all));
}

QString BrowserLoaderTest::layOut(const QString &name, QFile::Permissions dirMode,
                                  QFile::Permissions fileMode) {
    const QString dir = mScratchPath + '/' + name;
    if (!QDir().mkpath(dir))
        return {};
    const QString file = dir + '/' + kFile;
    QFile::copy(kRoot + "/fakebrowser_good/" + kFile, file);
    QFile::setPermissions(file, fileMode);
    QFile::setPermissions(dir, dirMode);
    return dir;
}

void BrowserLoaderTest::pluginDirectory() {
    qputenv("LUMIVAR_PLUGIN_DIR", "/some/where");
    QCOMPARE(tk::pluginDirectory(), QStringLiteral("/some/where"));
    // Unset (or empty): relative to the running executable, wherever it is.
    qputenv("LUMIVAR_PLUGIN_DIR", "");
    QCOMPARE(tk::pluginDirectory(),
             tk::pluginDirectoryBeside(QCoreApplication::applicationDirPath()));
    QVERIFY(QDir::isAbsolutePath(tk::pluginDirectory()));
    // The build lays the plugin out where the rule finds it from the program
    // built with it.
    const QString program = QFileInfo(QStringLiteral(LUMIVAR_EXECUTABLE)).path();
    QCOMPARE(QFileInfo(tk::pluginDirectoryBeside(program)).canonicalFilePath(),
             QFileInfo(QStringLiteral(LUMIVAR_BROWSER_PLUGIN)).canonicalPath());
}

void BrowserLoaderTest::failureIsReported_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("reason");
    const QString scratch = mScratchPath;
    QTest::newRow("no plugin in the directory")
        << kRoot + "/nowhere" << kRoot + "/nowhere/liblumivarbrowser.so: no such file";
    QTest::newRow("a library that is not a plugin") << kRoot + "/fakebrowser_notaplugin"
                                                    << "liblumivarbrowser.so: ";
    QTest::newRow("a plugin for another version of the interface")
        << kRoot + "/fakebrowser_old"
        << "provides io.github.lumivar.Lumivar.BrowserWindows/0.9, not "
           "io.github.lumivar.Lumivar.BrowserWindows/1.0";
    QTest::newRow("a plugin whose own library is missing") << kRoot + "/fakebrowser_missingdep"
                                                           << "libfakebrowser_dependency.so";
    QTest::newRow("a plugin that asks the host for a step it does not know")
        << kRoot + "/fakebrowser_unknownstep"
        << "/fakebrowser_unknownstep/liblumivarbrowser.so: the plugin requires TeleportTheUser, "
           "which this program does not provide";
    QTest::newRow("a plugin directory its group may write to")
        << scratch + "/groupwritable"
        << scratch + "/groupwritable is writable by others than its owner";
    QTest::newRow("a plugin file everyone may write to")
        << scratch + "/worldwritablefile"
        << scratch + "/worldwritablefile/liblumivarbrowser.so is writable by others than its owner";
    QTest::newRow("a link to a plugin in a directory its group may write to")
        << scratch + "/linktowritable"
        << scratch + "/groupwritable is writable by others than its owner";
    QTest::newRow("a variant Qt tries first, writable by others")
        << scratch + "/variant"
        << scratch + "/variant/liblumivarbrowser.so.avx2 would be loaded in place of " + scratch +
               "/variant/liblumivarbrowser.so";
    QTest::newRow("a variant Qt tries first, of good standing")
        << scratch + "/ownvariant"
        << scratch + "/ownvariant/liblumivarbrowser.so.avx2 would be loaded in place of " +
               scratch + "/ownvariant/liblumivarbrowser.so";
    QTest::newRow("a parent directory others may write to")
        << scratch + "/openparent/plugins"
        << scratch + "/openparent is writable by others than its owner";
}

void BrowserLoaderTest::failureIsReported() {
    QFETCH(QString, dir);
    QFETCH(QString, reason);
    qputenv("LUMIVAR_PLUGIN_DIR", dir.toLocal8Bit());
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;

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

    // None of the refused plugin's code ran: no file of its directory is in
    // the process.
    const QString real = QFileInfo(dir).canonicalFilePath();
    QVERIFY2(real.isEmpty() || !mappedFrom(real), qPrintable(real));
    // Nothing opened, and the main window still takes its commands.
    QCOMPARE(openWindows(), 0);
    QVERIFY(w.isVisible());
    auto placeholder = lumivar::test::answerMessageBox();
    w.mnuEditCut->trigger();
    QCOMPARE(placeholder->text, QStringLiteral("Add 'mnuEditCut_Click' code."));
    w.close();
}

void BrowserLoaderTest::laterAttemptLoadsAfterFailure() {
    lumivar::test::MainWindowRun run;
    QVERIFY(run.show());
    frmMain &w = run.window;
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

// The link is resolved once, and the library in the process is the resolved
// file that was checked, not whatever the link names later.
void BrowserLoaderTest::linkedDirectoryIsFollowedOnce() {
    const QString real = QFileInfo(kRoot + "/fakebrowser_linked").canonicalFilePath();
    const QString link = mScratchPath + "/link";
    QVERIFY(QFile::link(real, link));
    QVERIFY(!mapped(real + '/' + kFile));

    tk::PluginLoader loader = browserLoader();
    const tk::PluginResult result = loader.load(link);
    QVERIFY2(result, qPrintable(result.reason()));
    QCOMPARE(result.path(), real + '/' + kFile);
    QVERIFY(result.as<browserapi::BrowserWindows>());
    QVERIFY(mapped(result.path()));
    QVERIFY(!mapped(link + '/' + kFile));

    // The link turned elsewhere: the loaded plugin stays what it was.
    QVERIFY(QFile::remove(link));
    QVERIFY(QFile::link(mScratchPath + "/groupwritable", link));
    const tk::PluginResult again = loader.load(link);
    QCOMPARE(again.instance(), result.instance());
    QCOMPARE(again.path(), result.path());
    // A loader of its own resolves the link as it is now, and refuses.
    tk::PluginLoader fresh = browserLoader();
    const tk::PluginResult refused = fresh.load(link);
    QVERIFY(!refused);
    QCOMPARE(refused.reason(),
             mScratchPath + "/groupwritable is writable by others than its owner");
    QVERIFY(QFile::remove(link));
}

void BrowserLoaderTest::hostStepComesFromTheMetadata_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("stepTaken");
    QTest::newRow("a plugin that asks for a step the host registered")
        << kRoot + "/fakebrowser_sharedcontext" << true << true;
    QTest::newRow("a plugin that asks for nothing") << kRoot + "/fakebrowser_good" << true << false;
    QTest::newRow("a plugin that asks for a step nobody registered")
        << kRoot + "/fakebrowser_sharedcontext" << false << false;
}

// A step runs only when the plugin's metadata asks for it, and before the
// plugin's library is in the process; a step nobody registered refuses the
// plugin with its name.
void BrowserLoaderTest::hostStepComesFromTheMetadata() {
    QFETCH(QString, dir);
    QFETCH(bool, registered);
    QFETCH(bool, stepTaken);
    const QString file = QFileInfo(dir + '/' + kFile).canonicalFilePath();
    tk::PluginLoader loader = browserLoader();
    int runs = 0;
    bool mappedWhenRun = false;
    if (registered) {
        loader.setHostStep(QStringLiteral("SharedOpenGLContext"), [&] {
            ++runs;
            mappedWhenRun = mapped(file);
        });
    }
    const bool wasMapped = mapped(file);
    const tk::PluginResult result = loader.load(dir);
    QCOMPARE(runs, stepTaken ? 1 : 0);
    if (stepTaken && !wasMapped)
        QVERIFY(!mappedWhenRun);
    if (!registered) {
        QVERIFY(!result);
        QCOMPARE(result.reason(), file + ": the plugin requires SharedOpenGLContext, which this "
                                         "program does not provide");
        return;
    }
    QVERIFY2(result, qPrintable(result.reason()));
    QCOMPARE(result.path(), file);
}

// The program's host provides the shared OpenGL context: seen to (made, or
// found made) before the plugin that asks for it is loaded, whether this
// platform can make one or not.
void BrowserLoaderTest::mainWindowProvidesTheSharedContext() {
    const QString dir = kRoot + "/fakebrowser_sharedcontext";
    const QRegularExpression step(QStringLiteral("^(made the shared OpenGL context|the shared "
                                                 "OpenGL context is there already|no shared "
                                                 "OpenGL context could be made)$"));
    tk::Application run;
    browserhost::install(run);
    tk::PluginLoader *loader = browserhost::loader();
    QVERIFY(loader);
    QVERIFY(loader->hasHostStep(QStringLiteral("SharedOpenGLContext")));
    QStringList said;
    tk::PluginResult result;
    {
        PluginMessages messages;
        result = loader->load(dir);
        said = messages.texts();
    }
    QVERIFY2(result, qPrintable(result.reason()));
    const qsizetype stepAt = said.indexOf(step);
    QVERIFY2(stepAt >= 0, qPrintable(said.join(QLatin1Char('\n'))));
    QVERIFY2(stepAt < said.indexOf(QRegularExpression(QStringLiteral("loaded .*"))),
             qPrintable(said.join(QLatin1Char('\n'))));
}

// A directory above the plugin's that everyone may write to is trusted when it
// is sticky and root owns it, as /tmp: others may add entries to it but not
// rename or remove the ones they do not own.
void BrowserLoaderTest::stickyRootDirectoryAboveIsTrusted() {
    struct stat st;
    const QString above = QFileInfo(mScratchPath).path();
    QCOMPARE(::lstat(QFile::encodeName(above).constData(), &st), 0);
    if (st.st_uid != 0 || !(st.st_mode & S_ISVTX) || !(st.st_mode & S_IWOTH))
        QSKIP("the scratch directory is not in a sticky directory root owns");
    const auto rwx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto rx = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString dir = layOut(QStringLiteral("goodstanding"), rwx | rx, rwx | rx);
    tk::PluginLoader loader = browserLoader();
    const tk::PluginResult result = loader.load(dir);
    QVERIFY2(result, qPrintable(result.reason()));
    QCOMPARE(result.path(), dir + '/' + kFile);
    QVERIFY(mapped(result.path()));
}

// Only root can give a directory to another user.
void BrowserLoaderTest::foreignOwnerIsRefused_data() {
    QTest::addColumn<QString>("plugins");
    QTest::addColumn<QString>("given");
    QTest::newRow("the plugin directory") << "foreign"
                                          << "foreign";
    // Its owner could put another plugin directory in place of the checked one.
    QTest::newRow("a directory above it") << "foreignparent/plugins"
                                          << "foreignparent";
}

void BrowserLoaderTest::foreignOwnerIsRefused() {
    QFETCH(QString, plugins);
    QFETCH(QString, given);
    if (::geteuid() != 0)
        QSKIP("needs root to give a directory to another user");
    const auto rwx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto rx = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString dir = layOut(plugins, rwx | rx, rwx | rx);
    QVERIFY(!dir.isEmpty());
    const QString foreign = mScratchPath + '/' + given;
    QCOMPARE(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    tk::PluginLoader loader = browserLoader();
    const tk::PluginResult result = loader.load(dir);
    QVERIFY(!result);
    QCOMPARE(result.reason(), foreign + " is owned by neither root nor the user");
    QVERIFY(!mappedFrom(dir));
}

void BrowserLoaderTest::codeMappedIsTheCodeChecked_data() {
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the file preloaded") << false;
    // As a package upgrade does it: another plugin of good standing renamed
    // over the file, whose metadata the load then reads.
    QTest::newRow("another plugin renamed over it after the preload") << true;
}

// What a preload mapped is what the load runs: when the file was replaced
// after the preload, the dynamic loader would still hand back the old
// file's code for its path, so the load refuses, naming the file, and makes
// no instance.
void BrowserLoaderTest::codeMappedIsTheCodeChecked() {
    QFETCH(bool, replaced);
    const auto rwx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto rx = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString dir = layOut(QStringLiteral("replaced-%1").arg(replaced), rwx | rx, rwx | rx);
    const QString file = dir + '/' + kFile;
    tk::PluginLoader loader = browserLoader();
    loader.preload(dir);
    QTRY_VERIFY(mapped(file));
    QTRY_VERIFY(!loader.preloading());
    if (replaced) {
        const QString next = dir + QStringLiteral("/next.so");
        QVERIFY(QFile::copy(kRoot + "/fakebrowser_linked/" + kFile, next));
        QCOMPARE(::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()),
                 0);
        QVERIFY(!mapped(file)); // what is mapped is the old file, gone from the directory
    }
    const tk::PluginResult result = loader.load(dir);
    if (!replaced) {
        QVERIFY2(result, qPrintable(result.reason()));
        QCOMPARE(result.path(), file);
        QVERIFY(result.as<browserapi::BrowserWindows>());
        return;
    }
    QVERIFY(!result);
    QCOMPARE(result.reason(),
             file + " was replaced after it was read in; restart the program to use the new one");
    QVERIFY(!mapped(file)); // nor is the new file mapped
    // Refused again, not loaded, at a later attempt.
    QVERIFY(!loader.load(dir));
}

LUMIVAR_TEST_MAIN(BrowserLoaderTest)
#include "tst_browserloader.moc"
