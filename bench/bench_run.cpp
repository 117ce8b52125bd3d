// SPDX-License-Identifier: MIT
// Runs every benchmark on the current X display and prints the results as
// Markdown tables: each figure the median of several runs, beside its floor
// measured in the same run, the ratio, the target and whether it is met.
//
// Usage: bench_run --lumivar PATH --bench-dir DIR [--runs N] [--idle-seconds S]
//                  [--display TEXT]
// DIR holds bench_floor, bench_splash, bench_mainwindow, bench_browser (with
// libbench_engine.so), bench_preloaded and bench_history; --idle-seconds is at most 57, so that
// each idle figure fits between two minute ticks.
#include "benchutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>

#include <xcb/xcb.h>

using bench::median;

namespace {

// The command line as main() reads it. It is filled before the first part runs and just read from
// then on, so the figure functions can take their run counts and paths from it without passing
// them around.
struct Options {
    QString lumivar;
    QString benchDir;
    // Runs per figure, at least 1 after parsing. Several parts use fewer for slow benchmarks (runs
    // / 2, but no less than 2 or 3), and the browser's first window uses more (runs + 4).
    int runs = 5;
    // Length in seconds of one idle sample. It is also the divisor that turns CPU time into ms per
    // second in idleFigures(), so it has to stay the length sampleIdle() really sleeps. main()
    // clamps it to 1..57, which keeps the two equal.
    int idleSeconds = 10;
    // Text for the machine section and nothing else. It does not choose the X display: the
    // children take that from the environment they inherit.
    QString display;
    // Part names as main() compares them, whole and case-sensitive: "startup" and the names in its
    // table of parts. A name that matches none of them selects nothing.
    QStringList only; // empty: every part
};

Options gOptions;

QString tool(const char *name) {
    return gOptions.benchDir + QLatin1Char('/') + QLatin1String(name);
}

// A child process with a fresh HOME and XDG directories of its own.
class Child {
public:
    // `settings`: the program's settings file to start with (null: none).
    Child(const QString &program, const QStringList &args, bool traceStartup = false,
          bool isolateNetwork = false, const QString &lang = QString(),
          const QByteArray &settings = QByteArray()) {
        // The temporary directory belongs to this Child and is removed with it, so the settings
        // file and the standard error text have to be read while the Child still exists.
        const QString root = mHome.path();
        for (const char *sub : {"home/.config", "home/.cache", "home/.local/share", "run"})
            QDir(root).mkpath(QLatin1String(sub));
        // Null and empty differ here. The default argument is null and leaves the program with no
        // settings file; an empty but non-null array would create an empty file.
        if (!settings.isNull()) {
            QDir(root).mkpath(QStringLiteral("home/.config/Lumivar"));
            QFile file(settingsPath());
            if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
                std::fprintf(stderr, "cannot write %s\n", qPrintable(settingsPath()));
        }
        // The XDG base directory rules ask for a runtime directory that its owner alone can use
        // (mode 0700), and Qt warns about one with other permissions. A warning would end up among
        // the startup lines on standard error.
        QFile::setPermissions(root + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Starts from the caller's environment, so that DISPLAY, PATH and the like stay as they
        // are, and then overrides what would let one run see the files or the session of another.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/home/.cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/.local/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        // The windows have to be X11 windows even in a session that would pick another Qt
        // platform: they are found and driven with xdotool and looked up on the X server by
        // viewable().
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // One argument for the engine: its flags are split at blanks unless quoted.
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                   QStringLiteral("--host-resolver-rules=\"MAP * ~NOTFOUND , EXCLUDE 127.0.0.1\""));
        // Without this variable the child does not register with the desktop's session manager,
        // which could otherwise save or restore it along with the user's session.
        env.remove(QStringLiteral("SESSION_MANAGER"));
        // LC_ALL outranks LC_TIME, which outranks LANG. With either of the two inherited, the
        // chosen LANG would not decide how times are written, and a comparison of two locales
        // would measure one locale twice. An empty `lang` keeps the caller's locale.
        if (!lang.isEmpty()) {
            env.insert(QStringLiteral("LANG"), lang);
            env.remove(QStringLiteral("LC_ALL"));
            env.remove(QStringLiteral("LC_TIME"));
        }
        // The variable is removed in the other case because the environment is inherited: a value
        // set in the caller's shell would otherwise turn the trace on for each child.
        if (traceStartup)
            env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
        else
            env.remove(QStringLiteral("LUMIVAR_TRACE_STARTUP"));
        mProcess.setProcessEnvironment(env);
        // Standard error goes to a file, not a pipe. stderrLine() can then read it again from the
        // start as often as it likes, and a talkative child cannot block on a full pipe while
        // nobody reads. Standard output stays a pipe for stdoutUntil().
        mProcess.setStandardErrorFile(root + QStringLiteral("/stderr.txt"));
        QString prog = program;
        QStringList arguments = args;
        // Turns "prog args" into "unshare -n prog args"; the program is prepended first so that
        // "-n" lands before it. unshare replaces itself with the program, so pid() is still the
        // program's own. Where network namespaces cannot be made, the program starts directly.
        if (isolateNetwork && networkNamespaceWorks()) {
            arguments.prepend(prog);
            arguments.prepend(QStringLiteral("-n"));
            prog = QStringLiteral("unshare");
        }
        // Taken just before the start, so the figures measured from it include creating the
        // process and loading its libraries. The wait for the start comes after it and does not
        // move it.
        mStartUs = bench::monotonicUs();
        mProcess.start(prog, arguments);
        mProcess.waitForStarted(10000);
    }

    // Every early return in the functions below relies on this: a Child that goes out of scope
    // takes its process with it, so a failed run leaves nothing behind to disturb the next
    // measurement.
    ~Child() { stop(); }

    void stop() {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        // Collected before the process is told to end. Once it is gone its children get another
        // parent, and a walk down from its pid would not find them any more; pid() itself would be
        // 0 by then.
        const QList<int> below = bench::descendants(pid());
        mProcess.terminate();
        // SIGTERM first, so that the program can close in its own way; SIGKILL after 10 s, with 5
        // s more for the end to be noticed.
        if (!mProcess.waitForFinished(10000)) {
            mProcess.kill();
            mProcess.waitForFinished(5000);
        }
        // Ends helper processes that outlived their parent, as those of a web engine may after a
        // kill. For one that has ended already the call fails with ESRCH, which does not matter
        // here.
        for (int p : below)
            ::kill(p, SIGKILL);
    }

    // 0 once QProcess has seen the process end, so memory, CPU and window queries have to come
    // while it still runs.
    int pid() const { return static_cast<int>(mProcess.processId()); }
    // Has to stay inside the directory the constructor makes under home/.config; the constructor
    // writes the initial file through this path as well.
    QString settingsPath() const {
        return mHome.path() + QStringLiteral("/home/.config/Lumivar/Lumivar.conf");
    }
    QByteArray settingsFile() const { return bench::readProc(settingsPath()); }
    // The settings file's inode: a store that writes replaces the file.
    qint64 settingsInode() const {
        struct stat st {};
        return ::stat(QFile::encodeName(settingsPath()).constData(), &st) == 0 ? qint64(st.st_ino)
                                                                               : -1;
    }
    // Microseconds. The start-up figures subtract it from the fourth field of the trace lines, so
    // the two have to come from the same monotonic clock.
    long long startUs() const { return mStartUs; }
    QString stderrText() const {
        QFile f(mHome.path() + QStringLiteral("/stderr.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    // Waits for a line of standard error that starts with `prefix`.
    std::optional<QString> stderrLine(const QString &prefix, int timeoutMs) {
        // Each look reads the whole file from its beginning, so a line printed before the call is
        // found too. Callers can therefore wait for one stage after another without missing those
        // that went by in the meantime; each call has its own timeout.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const QString text = stderrText();
            for (const QString &line : text.split(QLatin1Char('\n'))) {
                if (line.startsWith(prefix))
                    return line;
            }
            // A program that could not be started is in this state from the outset, so the wait
            // ends after one look and not after the whole timeout.
            if (mProcess.state() == QProcess::NotRunning)
                break;
            // The step of 5 ms does not blur the start-up figures: they are computed from the
            // times written in the lines, not from the moment a line is noticed here.
            QThread::msleep(5);
        }
        return std::nullopt;
    }

    // Waits for a line of standard output equal to `line`, collecting the
    // "bench <key> <value>" lines before it.
    bool stdoutUntil(const QString &line, int timeoutMs, QMap<QString, double> *values = nullptr) {
        // An empty `line` means read until the process ends: that end is then the success, while
        // for a real line it is a failure. Values are stored in both cases, also when the result
        // is false, so a caller may use a timeout just to collect what has been printed.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (mProcess.canReadLine()) {
                const QString l = QString::fromLocal8Bit(mProcess.readLine()).trimmed();
                if (values) {
                    // Takes lines of exactly three fields: "bench drag_us 812.5" stores 812.5
                    // under "drag_us". Other output is passed over, and a key printed twice keeps
                    // its last value.
                    const QStringList f = l.split(QLatin1Char(' '));
                    if (f.size() == 3 && f[0] == QLatin1String("bench"))
                        values->insert(f[1], f[2].toDouble());
                }
                if (!line.isEmpty() && l == line)
                    return true;
            }
            // The process may have ended with lines still in the buffer. The second test sends the
            // loop round again until these are read, so the last figures of a benchmark are not
            // lost.
            if (mProcess.state() == QProcess::NotRunning && !mProcess.canReadLine())
                return line.isEmpty();
            // Sleeps until there is output, for at most 50 ms. It is also what lets QProcess take
            // in data and notice the end of the process, as no event loop runs in this program.
            mProcess.waitForReadyRead(50);
        }
        return false;
    }

    // False also for a process whose end QProcess has noted before, not just after a timeout. A
    // caller that uses the result, as closeByMenu() does, has to be the first to wait for the end.
    bool finished(int timeoutMs) { return mProcess.waitForFinished(timeoutMs); }
    // Means something after the process has ended, which is why runBench() calls finished() before
    // it.
    int exitCode() const { return mProcess.exitCode(); }

private:
    static bool networkNamespaceWorks() {
        // Tried once per run of this program and remembered. "unshare -n true" gives 0 only where
        // the user may make a network namespace; a missing unshare or a refusal gives another
        // value.
        static const int works = QProcess::execute(QStringLiteral("unshare"),
                                                   {QStringLiteral("-n"), QStringLiteral("true")});
        return works == 0;
    }

    // Declared before the process so that it is destroyed after it: the directory is still there
    // while the QProcess goes away.
    QTemporaryDir mHome;
    QProcess mProcess;
    long long mStartUs = 0;
};

// Runs a benchmark executable to its end and returns its "bench" values.
QMap<QString, double> runBench(const QString &program, const QStringList &args,
                               int timeoutMs = 300000) {
    // Reads standard output to its end, then waits for the process so that the exit code is known.
    // The Child is local, so a benchmark that overruns its time is stopped on return.
    Child child(program, args);
    QMap<QString, double> values;
    child.stdoutUntil(QString(), timeoutMs, &values);
    child.finished(10000);
    // A failure is reported but not fatal: the values read so far are returned and take part in
    // the medians. With none, the map is empty and medians() simply has one run less for each key.
    if (values.isEmpty() || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed:\n%s\n", qPrintable(program),
                     qPrintable(args.join(QLatin1Char(' '))), qPrintable(child.stderrText()));
    }
    return values;
}

// The medians of each key over several runs.
QMap<QString, double> medians(const QList<QMap<QString, double>> &runs) {
    // Groups the values by key first, so a key that some runs lack gets the median of the runs
    // that have it. The runs {a:1, b:5}, {a:3} and {a:2} give a = 2 and b = 5. A key no run has is
    // missing from the result, and value() then reads it as 0.
    QMap<QString, std::vector<double>> all;
    for (const auto &run : runs)
        for (auto it = run.begin(); it != run.end(); ++it)
            all[it.key()].push_back(it.value());
    QMap<QString, double> result;
    for (auto it = all.begin(); it != all.end(); ++it)
        result.insert(it.key(), median(it.value()));
    return result;
}

// Fields count from 0: 0 is the prefix, 1 the stage, 2 and 3 are times in microseconds. Field 2 is
// used for the distance between two stages of one process, field 3 for the distance from
// Child::startUs(). A line with too few fields gives 0.
double stageValue(const QString &line, int field) {
    return line.split(QLatin1Char(' ')).value(field).toDouble();
}

// --- the table ------------------------------------------------------------------

struct Row {
    QString figure;
    QString value;
    QString floor;
    QString ratio;
    QString target;
    QString met;
};

// Rows in the order they are printed. The figure functions append to it and printRows() writes it
// at the very end. idleFigures() changes the last entry right after calling row(), so row() has to
// append exactly one entry per call.
QList<Row> gRows;

// Fixed notation, so that large values are not printed with an exponent.
QString num(double v, int decimals = 1) {
    return QString::number(v, 'f', decimals);
}

// A figure beside its floor (NAN: none); `limit` is the largest ratio that
// meets the target.
void row(const QString &figure, double value, double floor, const QString &unit, int decimals,
         double limit = NAN, const QString &target = QString()) {
    Row r;
    r.figure = figure;
    r.value = num(value, decimals) + QLatin1Char(' ') + unit;
    r.floor =
        std::isnan(floor) ? QStringLiteral("-") : num(floor, decimals) + QLatin1Char(' ') + unit;
    // A floor of 0 has no ratio: the cell shows a dash, and if a limit was given the target counts
    // as missed, because a comparison with NAN is false.
    const double ratio = !std::isnan(floor) && floor > 0 ? value / floor : NAN;
    r.ratio = std::isnan(ratio) ? QStringLiteral("-") : num(ratio, 2) + QLatin1Char('x');
    r.target = target.isEmpty() ? QStringLiteral("-") : target;
    // Judges the exact ratio, not the two decimals shown: 110.4 ms over a floor of 100 ms prints
    // "1.10x" but misses a limit of 1.1, while 108 ms meets it. Without a limit the row is
    // information and shows a dash.
    if (!std::isnan(limit))
        r.met = ratio <= limit ? QStringLiteral("yes") : QStringLiteral("**no**");
    else
        r.met = QStringLiteral("-");
    gRows.append(r);
}

void plainRow(const QString &figure, const QString &value, const QString &floor,
              const QString &ratio, const QString &target, const QString &met) {
    // For figures that are not judged by value / floor, such as counts that must be 0 or two
    // floors in one cell. The caller has already decided whether the target is met.
    gRows.append({figure, value, floor, ratio, target, met});
}

// Standard output carries nothing but the report; progress and errors go to standard error, so the
// report can be redirected to a file while the run is watched.
void printRows() {
    std::printf("| Figure | Lumivar | Floor | Ratio | Target | Met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Row &r : gRows)
        std::printf("| %s | %s | %s | %s | %s | %s |\n", qPrintable(r.figure), qPrintable(r.value),
                    qPrintable(r.floor), qPrintable(r.ratio), qPrintable(r.target),
                    qPrintable(r.met));
    std::fflush(stdout);
}

void progress(const QString &what) {
    std::fprintf(stderr, "bench_run: %s\n", qPrintable(what));
}

// --- start-up and memory of the main window -------------------------------------------

// How many of the web engine's libraries the process has mapped.
int engineLibrariesMapped(int pid) {
    // A library appears on several lines of the maps file, one per mapped segment. The set keeps
    // the text from the library's name to the end of the line, so four lines of one library count
    // as one, and two different libraries as two.
    const QByteArray maps = bench::readProc(QStringLiteral("/proc/%1/maps").arg(pid));
    QSet<QByteArray> libraries;
    for (const QByteArray &line : maps.split('\n')) {
        const qsizetype at = line.indexOf("libQt6WebEngine");
        if (at >= 0)
            libraries.insert(line.mid(at));
    }
    return static_cast<int>(libraries.size());
}

// Times in ms, memory in kB as /proc reports it; startupFigures() divides by 1024 for MiB.
struct StartupRun {
    double toSplashMs = 0, repaintsMs = 0, afterMs = 0;
    double rssKb = 0, hwmKb = 0, threads = 0, engineProcesses = 0, engineLibraries = 0;
};

std::optional<StartupRun> lumivarStartup() {
    // The third argument switches on the trace, without which none of the three lines below would
    // come.
    Child child(gOptions.lumivar, {}, true);
    const auto shown = child.stderrLine(QStringLiteral("lumivar-startup splash-shown "), 60000);
    const auto repainted =
        child.stderrLine(QStringLiteral("lumivar-startup repaints-done "), 60000);
    const auto mainShown = child.stderrLine(QStringLiteral("lumivar-startup main-shown "), 60000);
    if (!shown || !repainted || !mainShown) {
        std::fprintf(stderr, "lumivar did not start:\n%s\n", qPrintable(child.stderrText()));
        return std::nullopt;
    }
    StartupRun r;
    // Field 3 against the start taken by this process for the time to the splash, field 2 for the
    // two intervals inside the program. The three parts follow each other without overlap: start
    // to splash, the repaints, repaints to main window.
    r.toSplashMs = (stageValue(*shown, 3) - child.startUs()) / 1000.0;
    r.repaintsMs = (stageValue(*repainted, 2) - stageValue(*shown, 2)) / 1000.0;
    r.afterMs = (stageValue(*mainShown, 2) - stageValue(*repainted, 2)) / 1000.0;
    // Lets the program settle, so that the resident size is that of an idle main window.
    // floorStartup() waits as long in total. The peak (VmHWM) still covers the start-up before
    // this pause.
    QThread::msleep(3000);
    r.rssKb = bench::statusOf(child.pid(), "VmRSS");
    r.hwmKb = bench::statusOf(child.pid(), "VmHWM");
    r.threads = bench::statusOf(child.pid(), "Threads");
    // Counts every process below the program, whatever it is, so the target of 0 holds only if the
    // program starts no lasting child at all.
    r.engineProcesses = bench::descendants(child.pid()).size();
    r.engineLibraries = engineLibrariesMapped(child.pid());
    return r;
}

struct FloorRun {
    double shownMs = 0, exposedMs = 0, rssKb = 0, hwmKb = 0, threads = 0, dpi = 0;
};

std::optional<FloorRun> floorStartup() {
    Child child(tool("bench_floor"), {QStringLiteral("main")});
    const auto shown = child.stderrLine(QStringLiteral("floor-startup shown "), 60000);
    const auto exposed = child.stderrLine(QStringLiteral("floor-startup exposed "), 60000);
    if (!shown || !exposed)
        return std::nullopt;
    FloorRun r;
    QMap<QString, double> values;
    // Not really a wait for that line: it lets the call run for its 500 ms and collect the "bench"
    // values printed so far, of which the logical DPI is wanted. The process goes on running and
    // its result is ignored.
    child.stdoutUntil(QStringLiteral("__none__"), 500, &values);
    r.dpi = values.value(QStringLiteral("logical_dpi"));
    r.shownMs = (stageValue(*shown, 3) - child.startUs()) / 1000.0;
    r.exposedMs = (stageValue(*exposed, 3) - child.startUs()) / 1000.0;
    // Together with the 500 ms above this makes the same 3 s that lumivarStartup() waits, so both
    // memory figures are taken at the same age.
    QThread::msleep(2500);
    r.rssKb = bench::statusOf(child.pid(), "VmRSS");
    r.hwmKb = bench::statusOf(child.pid(), "VmHWM");
    r.threads = bench::statusOf(child.pid(), "Threads");
    return r;
}

// The bare splash from process start to its first pixel (its expose).
std::optional<double> floorSplashStartup() {
    Child child(tool("bench_floor"), {QStringLiteral("splash")});
    const auto exposed = child.stderrLine(QStringLiteral("floor-startup exposed "), 60000);
    if (!exposed)
        return std::nullopt;
    return (stageValue(*exposed, 3) - child.startUs()) / 1000.0;
}

// --- idle -------------------------------------------------------------------------------

struct IdleRun {
    double mainCpuMs = 0, cpuMs = 0, treeCpuMs = 0;
    double mainWakeups = 0, wakeups = 0, treeWakeups = 0; // per second
};

IdleRun sampleIdle(int pid) {
    // Sums the root and its descendants, looked up anew for each sample. The root has to be added
    // by hand because descendants() is used here for the processes below it.
    auto treeSample = [](int root) {
        QList<int> pids = bench::descendants(root);
        pids.prepend(root);
        bench::CpuSample sum;
        for (int p : pids) {
            const bench::CpuSample s = bench::cpuSample(p);
            sum.cpuSeconds += s.cpuSeconds;
            sum.switches += s.switches;
        }
        return sum;
    };
    // The status bar's clock changes on the minute: the window watched lies
    // between two minute ticks.
    const int seconds = std::min(gOptions.idleSeconds, 57);
    const QTime now = QTime::currentTime();
    // The sample has to lie between second 1 and second 58 of a minute. With 10 s at 12:00:52.300
    // the end would be 62, so it sleeps (60 - 52 + 1) * 1000 - 300 = 8700 ms, to 12:01:01. In
    // second 0 the remainder by 60 makes it wait just for second 1. A sample of 57 s fits only
    // from second 1 on.
    if (now.second() < 1 || now.second() + seconds > 58)
        QThread::msleep(((60 - now.second()) % 60 + 1) * 1000 - now.msec());
    // The samples are taken in the same order before and after the sleep, so the process pair and
    // the tree pair each span about the same time.
    const bench::CpuSample a = bench::cpuSample(pid);
    const bench::CpuSample ta = treeSample(pid);
    QThread::sleep(seconds);
    const bench::CpuSample b = bench::cpuSample(pid);
    const bench::CpuSample tb = treeSample(pid);
    const double s = seconds;
    IdleRun r;
    r.mainCpuMs = (b.mainCpuSeconds - a.mainCpuSeconds) * 1000;
    r.cpuMs = (b.cpuSeconds - a.cpuSeconds) * 1000;
    r.treeCpuMs = (tb.cpuSeconds - ta.cpuSeconds) * 1000;
    // Switches are divided by the length to give a rate; the CPU times above stay totals and are
    // divided later in idleFigures().
    r.mainWakeups = (b.mainSwitches - a.mainSwitches) / s;
    r.wakeups = (b.switches - a.switches) / s;
    r.treeWakeups = (tb.switches - ta.switches) / s;
    return r;
}

QString xdotool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    // Blocks until xdotool has ended, so keys sent by one call are out before the next call
    // starts. The result is empty when it finds nothing or cannot run, which the callers take as
    // no window.
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

int visibleWindows(int pid) {
    const QString out = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), QString::number(pid)});
    // xdotool prints one window id per line. The test for empty output is needed because splitting
    // an empty string still gives one element, which would count as a window.
    return out.isEmpty() ? 0 : static_cast<int>(out.split(QLatin1Char('\n')).size());
}

// The real program, idle: with its main window only, or after View > Web
// Browser (chosen with the keyboard) has shown its page.
std::optional<IdleRun> lumivarIdle(bool withBrowser, const QString &lang = QString()) {
    // With a browser window the program navigates to its public start address:
    // run it where there is no network at all.
    Child child(gOptions.lumivar, {}, true, withBrowser, lang);
    if (!child.stderrLine(QStringLiteral("lumivar-startup main-shown "), 60000))
        return std::nullopt;
    QThread::msleep(2000);
    if (withBrowser) {
        // The name is a regular expression, anchored at both ends so that a window whose title
        // merely contains the word is not picked. The first id is used if there are several.
        const QString main = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--pid"), QString::number(child.pid()),
                                      QStringLiteral("--name"), QStringLiteral("^Lumivar$")})
                                 .split(QLatin1Char('\n'))
                                 .value(0);
        bool opened = false;
        // A key press may be lost while the window is not yet active, so the menu choice is tried
        // up to three times. Each try activates the window, opens the menu with Alt+V, gives it
        // 700 ms, sends W and then watches for up to 10 s.
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
            xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                     QStringLiteral("alt+v")});
            QThread::msleep(700);
            xdotool(
                {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("w")});
            for (int i = 0; i < 100 && !opened; ++i) {
                // A second visible window alone could be the open menu. The engine's processes
                // below the program show that a web view has really been started.
                opened =
                    visibleWindows(child.pid()) >= 2 && !bench::descendants(child.pid()).isEmpty();
                QThread::msleep(100);
            }
        }
        if (!opened) {
            std::fprintf(stderr, "View > Web Browser did not open a window\n");
            return std::nullopt;
        }
        QThread::msleep(5000); // the page (the engine's own error page: no name resolves)
    } else {
        // With the 2 s above this makes 3 s after the main window is shown, the same as in
        // floorIdle().
        QThread::msleep(1000);
    }
    return sampleIdle(child.pid());
}

std::optional<IdleRun> benchIdle(const QString &program, const QStringList &args,
                                 const QString &lang = QString()) {
    Child child(program, args, false, false, lang);
    // The benchmark prints "ready" when its windows are in the state to be watched. The time limit
    // is generous because a cold start of the engine comes before that line.
    if (!child.stdoutUntil(QStringLiteral("ready"), 120000)) {
        std::fprintf(stderr, "%s did not get ready:\n%s\n", qPrintable(program),
                     qPrintable(child.stderrText()));
        return std::nullopt;
    }
    QThread::msleep(1000);
    return sampleIdle(child.pid());
}

std::optional<IdleRun> floorIdle(const QString &lang = QString()) {
    Child child(tool("bench_floor"), {QStringLiteral("main")}, false, false, lang);
    if (!child.stderrLine(QStringLiteral("floor-startup exposed "), 60000))
        return std::nullopt;
    QThread::msleep(3000);
    return sampleIdle(child.pid());
}

IdleRun medianIdle(const QList<IdleRun> &runs) {
    // Takes the median of each field by itself, so the result need not be any single run: (CPU 1,
    // wake-ups 9), (2, 1) and (3, 5) give CPU 2 with wake-ups 5. The pointer to member lets one
    // lambda serve all the fields.
    auto m = [&](double IdleRun::*field) {
        std::vector<double> v;
        for (const IdleRun &r : runs)
            v.push_back(r.*field);
        return median(v);
    };
    IdleRun r;
    r.mainCpuMs = m(&IdleRun::mainCpuMs);
    r.cpuMs = m(&IdleRun::cpuMs);
    r.treeCpuMs = m(&IdleRun::treeCpuMs);
    r.mainWakeups = m(&IdleRun::mainWakeups);
    r.wakeups = m(&IdleRun::wakeups);
    r.treeWakeups = m(&IdleRun::treeWakeups);
    return r;
}

// --- a settings file of other programs' keys ------------------------------------------

// [Settings] with the view mode, and a section of another program's keys of
// about `foreign` bytes (none for 0), as bench_mainwindow writes it.
QByteArray foreignSettings(qsizetype foreign) {
    // The size counts from the first byte of the file, headers included, and whole lines are added
    // until it is reached, so the result exceeds `foreign` by less than one line. For 0 the loop
    // ends at once and just the [Settings] section is left.
    QByteArray bytes("[Settings]\nViewMode=0\n");
    if (foreign > 0)
        bytes += "\n[Other Tool]\n";
    for (int i = 0; bytes.size() < foreign; ++i)
        bytes += "Key" + QByteArray::number(i) + "=some value of another program, " +
                 QByteArray::number(i * 7919) + '\n';
    return bytes;
}

xcb_connection_t *xConnection() {
    // Opened on first use and kept to the end of the run. closeByMenu() asks the server many times
    // in a row, and a new connection for each question would add its own cost to the time
    // measured.
    static xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    return connection;
}

// Whether the window is mapped and visible on the X server now (a round trip).
bool viewable(uint32_t window) {
    xcb_connection_t *c = xConnection();
    xcb_generic_error_t *error = nullptr;
    // For a window that has been destroyed the server answers with an error and there is no reply,
    // which counts as not viewable. Reply and error are both allocated by xcb and owned by the
    // caller; freeing the one that is null does nothing.
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
    const bool on = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    std::free(error);
    return on;
}

// Both times start at the same key press. -1 means not seen yet, and closeByMenu() uses a goneMs
// that is still negative to recognise a window that never left the screen.
struct CloseRun {
    double goneMs = -1; // the key on Close to the window off the screen
    double exitMs = -1; // to the process ended
};

// Chooses File > Close with the keyboard as a person does (the menu opened,
// then Close's key 400 ms later) and times from that key to the window no
// longer viewable on the X server, and to the end of the process.
std::optional<CloseRun> closeByMenu(Child &child, const QString &window) {
    // xdotool prints window ids in decimal. An empty string, when no window was found, becomes 0
    // and ends the attempt before any key could go to some other window.
    const uint32_t id = window.toUInt();
    if (!id || !viewable(id))
        return std::nullopt;
    // Waits until the window is active, as the keys that follow go to whichever window has the
    // focus.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+f")});
    QThread::msleep(400);
    // Taken before xdotool starts, so both times include running xdotool and delivering the key.
    // The program and its floor are measured through this same function and carry the same extra,
    // which matters when reading the ratio.
    const long long start = bench::monotonicUs();
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("c")});
    CloseRun r;
    // Gives up after 10 s. The pause of 200 us sets the resolution, beside the round trip to the
    // server, and keeps this loop from using a whole core while the program is closing.
    while (bench::monotonicUs() - start < 10000000) {
        if (!viewable(id)) {
            r.goneMs = (bench::monotonicUs() - start) / 1000.0;
            break;
        }
        QThread::usleep(200);
    }
    // The window leaving the screen and the process ending are two events, and both are required.
    // Time spent after the window has gone, such as storing settings, shows up in exitMs but not
    // in goneMs.
    if (!child.finished(10000) || r.goneMs < 0)
        return std::nullopt;
    r.exitMs = (bench::monotonicUs() - start) / 1000.0;
    return r;
}

QString windowOf(int pid, const QString &name = QString()) {
    QStringList args{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(pid)};
    // An empty name accepts any visible window of the process, which suits the bare floor program;
    // otherwise it is a regular expression for the title. The first match is returned, or an empty
    // string for none.
    if (!name.isEmpty())
        args << QStringLiteral("--name") << name;
    return xdotool(args).split(QLatin1Char('\n')).value(0);
}

struct SettingsRun {
    double beyondMs = 0, rssKb = 0;
    CloseRun close;
    QByteArray after;      // the settings file after the close
    bool replaced = false; // the close wrote the file (a new one renamed over it)
};

// The real program started with the settings file: start-up beyond the
// repaints, resident memory 3 s after the main window is shown, the close.
std::optional<SettingsRun> lumivarWithSettings(const QByteArray &settings) {
    Child child(gOptions.lumivar, {}, true, false, QString(), settings);
    // Noted near the start and compared after the close: a new inode then means that the file was
    // replaced during the run.
    const qint64 inode = child.settingsInode();
    const auto shown = child.stderrLine(QStringLiteral("lumivar-startup splash-shown "), 60000);
    const auto repainted =
        child.stderrLine(QStringLiteral("lumivar-startup repaints-done "), 60000);
    const auto mainShown = child.stderrLine(QStringLiteral("lumivar-startup main-shown "), 60000);
    if (!shown || !repainted || !mainShown) {
        std::fprintf(stderr, "lumivar did not start:\n%s\n", qPrintable(child.stderrText()));
        return std::nullopt;
    }
    SettingsRun r;
    // Leaves the repaints out: 180000 us from the start to the splash and 40000 us from the last
    // repaint to the main window give 180 + 40 = 220 ms, however long the repaints between them
    // took.
    r.beyondMs = (stageValue(*shown, 3) - child.startUs()) / 1000.0 +
                 (stageValue(*mainShown, 2) - stageValue(*repainted, 2)) / 1000.0;
    // The resident size has to be read before closeByMenu(), which ends the process.
    QThread::msleep(3000);
    r.rssKb = bench::statusOf(child.pid(), "VmRSS");
    const auto close = closeByMenu(child, windowOf(child.pid(), QStringLiteral("^Lumivar$")));
    if (!close) {
        std::fprintf(stderr, "File > Close did not end lumivar\n");
        return std::nullopt;
    }
    r.close = *close;
    // Read after the process has ended, so nothing can still be writing the file, and before the
    // Child is destroyed, which removes it.
    r.after = child.settingsFile();
    r.replaced = child.settingsInode() != inode;
    return r;
}

std::optional<CloseRun> floorClose() {
    // The floor goes through the same closeByMenu(), so its File menu has to answer to Alt+F and
    // its Close item to C just as the real program's do.
    Child child(tool("bench_floor"), {QStringLiteral("close")});
    if (!child.stderrLine(QStringLiteral("floor-startup exposed "), 60000))
        return std::nullopt;
    QThread::msleep(1000);
    return closeByMenu(child, windowOf(child.pid()));
}

// --- the machine --------------------------------------------------------------------------

QString firstMatch(const QString &path, const QString &pattern) {
    const QString text = QString::fromLocal8Bit(bench::readProc(path));
    // With MultilineOption "^" and "$" match at each line, and the first hit wins. That suits
    // /proc/cpuinfo, which repeats the model name for each core. A "?" is returned when no line
    // fits, as on machines whose cpuinfo has no model name.
    const QRegularExpressionMatch m =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("?");
}

void printMachine(double dpi) {
    std::printf("## Machine\n\n");
    std::printf("- CPU: %s, %ld cores online\n",
                qPrintable(firstMatch(QStringLiteral("/proc/cpuinfo"),
                                      QStringLiteral("^model name\\s*:\\s*(.*)$"))),
                sysconf(_SC_NPROCESSORS_ONLN));
    // MemTotal is in kB, so 1048576 of them make a GiB: 16384000 kB prints as 15.6 GiB.
    std::printf("- RAM: %.1f GiB\n",
                bench::statusField(bench::readProc(QStringLiteral("/proc/meminfo")), "MemTotal") /
                    1048576.0);
    std::printf(
        "- OS: %s (Debian %s), kernel %s\n", qPrintable(QSysInfo::prettyProductName()),
        qPrintable(QString::fromLocal8Bit(bench::readProc(QStringLiteral("/etc/debian_version")))
                       .trimmed()),
        qPrintable(QSysInfo::kernelVersion()));
    std::printf("- Qt: %s (runtime), Qt WebEngine from the same release\n", qVersion());
    // The DPI comes from the start-up part. When --only leaves that part out it stays at its
    // initial 0 and is printed so.
    std::printf("- Display: %s; Qt platform xcb, logical DPI %.0f\n", qPrintable(gOptions.display),
                dpi);
    std::printf("- Runs: %d per figure (medians), idle sampled over %d s\n\n", gOptions.runs,
                gOptions.idleSeconds);
}

// Start-up, one process per run, the program and its floors taking turns;
// returns the logical DPI the program ran at.
double startupFigures() {
    const int runs = gOptions.runs;
    double dpi = 0;
    progress(QStringLiteral("start-up"));
    std::vector<double> toSplash, repaints, after, beyond, rss, hwm, threads, engine, engineLibs;
    std::vector<double> floorShown, floorExposed, floorRss, floorHwm, floorThreads, floorRepaint,
        floorSplash;
    for (int i = 0; i < runs; ++i) {
        // A run that fails is left out and not entered as 0. The vectors may therefore have
        // different lengths, which does no harm because each median is taken by itself.
        if (const auto r = lumivarStartup()) {
            toSplash.push_back(r->toSplashMs);
            repaints.push_back(r->repaintsMs);
            after.push_back(r->afterMs);
            // Added up within the run, so the median is that of a sum that really occurred and not
            // the sum of two medians from different runs.
            beyond.push_back(r->toSplashMs + r->afterMs);
            rss.push_back(r->rssKb);
            hwm.push_back(r->hwmKb);
            threads.push_back(r->threads);
            engine.push_back(r->engineProcesses);
            engineLibs.push_back(r->engineLibraries);
        }
        if (const auto f = floorStartup()) {
            floorShown.push_back(f->shownMs);
            floorExposed.push_back(f->exposedMs);
            floorRss.push_back(f->rssKb);
            floorHwm.push_back(f->hwmKb);
            floorThreads.push_back(f->threads);
            // Reported by the floor program, which runs on the same display; the last run that
            // worked decides.
            dpi = f->dpi;
        }
        if (const auto f = floorSplashStartup())
            floorSplash.push_back(*f);
        const auto rep = runBench(tool("bench_floor"), {QStringLiteral("repaint")});
        // The key is tested because value() would turn a missing one into 0, and a 0 among the
        // floors would pull their median down.
        if (rep.contains(QStringLiteral("floor_repaints_us")))
            floorRepaint.push_back(rep.value(QStringLiteral("floor_repaints_us")) / 1000.0);
    }
    QList<QMap<QString, double>> splash;
    // Half the runs, but at least 3: 5 runs give 3 and 10 give 5. Each of these processes measures
    // the real and the bare splash side by side, so fewer processes are needed.
    for (int i = 0; i < std::max(3, runs / 2); ++i)
        splash.append(runBench(tool("bench_splash"), {}));
    const auto sm = medians(splash);
    const double floorStart = median(floorExposed);
    row(QStringLiteral("Start-up: process start to the splash's first pixel (floor: bare main "
                       "window, process start to its first pixel)"),
        median(toSplash), floorStart, QStringLiteral("ms"), 1, 1.1, QStringLiteral("<= 1.1x"));
    row(QStringLiteral("Start-up: process start to the splash's first pixel (floor: bare "
                       "splash, process start to its first pixel)"),
        median(toSplash), median(floorSplash), QStringLiteral("ms"), 1, 1.1,
        QStringLiteral("<= 1.1x"));
    row(QStringLiteral("Start-up: 15000 splash repaints, total"), median(repaints),
        median(floorRepaint), QStringLiteral("ms"), 1);
    // Converts the total in ms to us and divides by the 15000 repaints: 300 ms in total is 20 us
    // for one. Here the program and the floor are separate processes; the next row compares both
    // inside one process and is the one with a target.
    row(QStringLiteral("Start-up: one splash repaint (separate processes)"),
        median(repaints) * 1000 / 15000, median(floorRepaint) * 1000 / 15000, QStringLiteral("us"),
        1);
    row(QStringLiteral("Start-up: one splash repaint, real and bare splash in one process"),
        sm.value(QStringLiteral("splash_repaint_us")),
        sm.value(QStringLiteral("floor_splash_repaint_us")), QStringLiteral("us"), 1, 1.0,
        QStringLiteral("<= 1.0x"));
    row(QStringLiteral("Start-up: splash gone to main window shown"), median(after), NAN,
        QStringLiteral("ms"), 1);
    row(QStringLiteral("Start-up beyond the repaints (to splash + after the repaints; floor: bare "
                       "main window from process start to on screen)"),
        median(beyond), floorStart, QStringLiteral("ms"), 1, 1.1, QStringLiteral("<= 1.1x"));
    row(QStringLiteral("(floor detail: bare main window, process start to show() returned)"),
        median(floorShown), NAN, QStringLiteral("ms"), 1);
    row(QStringLiteral("Main window alone: idle resident memory (RSS)"), median(rss) / 1024,
        median(floorRss) / 1024, QStringLiteral("MiB"), 1, 1.2, QStringLiteral("<= 1.2x"));
    row(QStringLiteral("Main window alone: peak resident memory (VmHWM)"), median(hwm) / 1024,
        median(floorHwm) / 1024, QStringLiteral("MiB"), 1, 1.2, QStringLiteral("<= 1.2x"));
    row(QStringLiteral("Main window alone: threads"), median(threads), median(floorThreads),
        QString(), 0, 1.2, QStringLiteral("<= 1.2x"));
    // The target is a plain 0 and a floor of 0 has no ratio, so the verdict is taken from the
    // count itself and the row is written without row().
    plainRow(QStringLiteral("Main window alone: web engine libraries mapped (/proc/<pid>/maps)"),
             num(median(engineLibs), 0), QStringLiteral("0"), QStringLiteral("-"),
             QStringLiteral("0"),
             median(engineLibs) == 0 ? QStringLiteral("yes") : QStringLiteral("**no**"));
    plainRow(QStringLiteral("Main window alone: web engine processes running"),
             num(median(engine), 0), QStringLiteral("0"), QStringLiteral("-"),
             QStringLiteral("0 (engine not started)"),
             median(engine) == 0 ? QStringLiteral("yes") : QStringLiteral("**no**"));
    return dpi;
}

// A settings file with 0, 1 and 15 MiB of another program's keys: the
// first run's close adds the placement, the next run starts from what
// that close wrote and stores the same values.
void settingsFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("settings file sizes"));
    const std::pair<const char *, qsizetype> sizes[] = {{"0", 0}, {"1", 1 << 20}, {"15", 15 << 20}};
    // One set of samples per file size and kind of run. `unchangedRuns` counts the "same" runs
    // that completed and `untouched` those of them that left the file alone.
    struct Figures {
        std::vector<double> beyond, rss, gone, exit;
        int unchangedRuns = 0, untouched = 0;
    };
    QMap<QString, Figures> figures; // by size and "new"/"same"
    std::vector<double> floorStart, floorGone, floorExit;
    for (int i = 0; i < runs; ++i) {
        for (const auto &[name, foreign] : sizes) {
            const QByteArray first = foreignSettings(foreign);
            // Null until the "new" run has succeeded, and its content serves the "same" run of
            // this size. It starts afresh for each size and each repetition.
            QByteArray written;
            for (const char *kind : {"new", "same"}) {
                // For 1 MiB the "new" run starts from the generated file; its close may add to
                // that file, and the "same" run starts from exactly the resulting bytes.
                const QByteArray file = written.isNull() ? first : written;
                const auto r = lumivarWithSettings(file);
                // Without a completed "new" run there is no file for the "same" run to start from,
                // so this size is dropped for this repetition and the next size goes on.
                if (!r)
                    break;
                Figures &f = figures[QLatin1String(name) + QLatin1Char('/') + QLatin1String(kind)];
                f.beyond.push_back(r->beyondMs);
                f.rss.push_back(r->rssKb);
                f.gone.push_back(r->close.goneMs);
                f.exit.push_back(r->close.exitMs);
                if (written.isNull()) {
                    written = r->after;
                } else {
                    ++f.unchangedRuns;
                    // Both tests are needed: equal bytes alone would pass a file that was written
                    // again with the same content, and an equal inode alone would pass one that
                    // was changed in place. The bool adds 0 or 1.
                    f.untouched += r->after == file && !r->replaced;
                }
            }
        }
        if (const auto f = floorStartup())
            floorStart.push_back(f->exposedMs);
        if (const auto c = floorClose()) {
            floorGone.push_back(c->goneMs);
            floorExit.push_back(c->exitMs);
        }
    }
    // The memory floor is the program itself with no foreign keys, not the bare window: what is
    // judged is how much a large settings file adds.
    const double noFileRss = median(figures.value(QStringLiteral("0/new")).rss) / 1024;
    for (const auto &[name, foreign] : sizes) {
        for (const char *kind : {"new", "same"}) {
            const Figures f =
                figures.value(QLatin1String(name) + QLatin1Char('/') + QLatin1String(kind));
            const bool same = QLatin1String(kind) == QLatin1String("same");
            const QString what =
                QStringLiteral("Settings file with %1 MiB of another program's keys, %2")
                    .arg(QLatin1String(name),
                         same ? QStringLiteral("the close storing the values it holds")
                              : QStringLiteral("the close adding the placement"));
            // Allows for one copy of the file in memory and 1 MiB beyond it. With 90 MiB for the
            // small file, the 15 MiB file may reach 90 + 15 + 1 = 106 MiB; holding the text twice
            // would go over.
            const double limit = noFileRss + foreign / 1048576.0 + 1;
            const double rss = median(f.rss) / 1024;
            plainRow(what + QStringLiteral(": resident memory (RSS) 3 s after the main window "
                                           "is shown (floor: 0 MiB + the file + 1 MiB)"),
                     num(rss) + QStringLiteral(" MiB"), num(limit) + QStringLiteral(" MiB"),
                     QStringLiteral("-"), QStringLiteral("<= floor"),
                     rss <= limit ? QStringLiteral("yes") : QStringLiteral("**no**"));
            row(what + QStringLiteral(": start-up beyond the repaints (floor: bare main "
                                      "window from process start to on screen)"),
                median(f.beyond), median(floorStart), QStringLiteral("ms"), 1, 1.1,
                QStringLiteral("<= 1.1x"));
            row(what + QStringLiteral(": File > Close to the window off the screen (floor: "
                                      "bare main window's File > Close)"),
                median(f.gone), median(floorGone), QStringLiteral("ms"), 1);
            row(what + QStringLiteral(": File > Close to the process ended (floor: the same)"),
                median(f.exit), median(floorExit), QStringLiteral("ms"), 1);
            // Only the second kind of run starts from values that are already stored, so only
            // there should the close leave the file alone.
            if (same)
                plainRow(what + QStringLiteral(": the file left as it was (not written)"),
                         QStringLiteral("%1 of %2 runs").arg(f.untouched).arg(f.unchangedRuns),
                         QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("all"),
                         f.untouched == f.unchangedRuns ? QStringLiteral("yes")
                                                        : QStringLiteral("**no**"));
        }
    }
}

// Inside the main window.
void mainWindowFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("main window"));
    QList<QMap<QString, double>> mw;
    // bench_mainwindow takes medians over several batches itself, so these are medians of medians
    // and half the runs, with a minimum of 3, will do.
    for (int i = 0; i < std::max(3, runs / 2); ++i)
        mw.append(runBench(tool("bench_mainwindow"), {}));
    const auto m = medians(mw);
    row(QStringLiteral("Main window: one SizeControls (floor: the same five setGeometry calls)"),
        m.value(QStringLiteral("sizecontrols_us")), m.value(QStringLiteral("floor_layout_us")),
        QStringLiteral("us"), 1);
    row(QStringLiteral("Main window: one resize until painted (floor: bare main window)"),
        m.value(QStringLiteral("resize_us")) / 1000,
        m.value(QStringLiteral("floor_resize_us")) / 1000, QStringLiteral("ms"), 2);
    // The first of each pair is the size tag bench_mainwindow puts into its keys, as in
    // "resize_foreign15m_us" and "floor_resize_foreign15m_us"; the second is the wording for the
    // table. A tag changed in one program has to be changed in the other, or the row reads 0.
    for (const auto &[key, what] :
         {std::pair{"0", "no"}, std::pair{"1m", "1 MiB of"}, std::pair{"15m", "15 MiB of"}}) {
        const QString k = QStringLiteral("resize_foreign%1").arg(QLatin1String(key));
        row(QStringLiteral("Main window: one resize until painted, %1 foreign keys in the "
                           "settings file (floor: bare main window)")
                .arg(QLatin1String(what)),
            m.value(k + QStringLiteral("_us")) / 1000,
            m.value(QStringLiteral("floor_") + k + QStringLiteral("_us")) / 1000,
            QStringLiteral("ms"), 2);
    }
    row(QStringLiteral("Main window: splitter drag of 100 moves (floor: bare bar moved 100 times)"),
        m.value(QStringLiteral("drag_us")) / 1000, m.value(QStringLiteral("floor_drag_us")) / 1000,
        QStringLiteral("ms"), 2);

    // Mirrored as a right-to-left language lays it out (Qt's -reverse).
    QList<QMap<QString, double>> mirrored;
    // QApplication itself understands -reverse and lays widgets out from right to left, so
    // bench_mainwindow gets the option through its argv and needs no code for it.
    for (int i = 0; i < std::max(3, runs / 2); ++i)
        mirrored.append(runBench(tool("bench_mainwindow"), {QStringLiteral("-reverse")}));
    const auto r = medians(mirrored);
    row(QStringLiteral("Main window mirrored (-reverse): one SizeControls (floor: the same "
                       "five setGeometry calls)"),
        r.value(QStringLiteral("sizecontrols_us")), r.value(QStringLiteral("floor_layout_us")),
        QStringLiteral("us"), 1);
    row(QStringLiteral("Main window mirrored (-reverse): splitter drag of 100 moves (floor: "
                       "bare bar moved 100 times)"),
        r.value(QStringLiteral("drag_us")) / 1000, r.value(QStringLiteral("floor_drag_us")) / 1000,
        QStringLiteral("ms"), 2);
}

// Browser windows: time to page loaded.
void browserFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("browser windows"));
    QList<QMap<QString, double>> lw, bw;
    // A process has just one first window, so each of these gives a single sample of the costliest
    // figure; 5 runs make 9 processes of each kind. The program and the floor alternate, so a slow
    // drift of the machine touches both.
    for (int i = 0; i < runs + 4; ++i) {
        lw.append(
            runBench(tool("bench_browser"),
                     {QStringLiteral("windows"), QStringLiteral("lumivar"), QStringLiteral("5")}));
        bw.append(runBench(tool("bench_browser"), {QStringLiteral("windows"),
                                                   QStringLiteral("bare"), QStringLiteral("5")}));
    }
    const auto lm = medians(lw);
    const auto bm = medians(bw);
    // The row compares like with like only if neither process had the engine mapped beforehand, so
    // both counts have to be 0 for a yes.
    plainRow(QStringLiteral("Browser: web engine libraries mapped before the first window "
                            "(floor: the floor process)"),
             num(lm.value(QStringLiteral("engine_mapped_before")), 0),
             num(bm.value(QStringLiteral("engine_mapped_before")), 0), QStringLiteral("-"),
             QStringLiteral("0 (engine loaded late in both)"),
             lm.value(QStringLiteral("engine_mapped_before")) == 0 &&
                     bm.value(QStringLiteral("engine_mapped_before")) == 0
                 ? QStringLiteral("yes")
                 : QStringLiteral("**no**"));
    // The first window and the later ones are kept apart because the first pays for loading and
    // starting the engine, and a common median would hide that cost.
    row(QStringLiteral("Browser: View > Web Browser to page loaded, first window (plugin "
                       "load, shared context, engine start; floor: bare view from a module "
                       "loaded late)"),
        lm.value(QStringLiteral("window_ms_1")), bm.value(QStringLiteral("window_ms_1")),
        QStringLiteral("ms"), 1, 1.1, QStringLiteral("<= 1.1x"));
    row(QStringLiteral("(first window detail: the part before the event loop runs again)"),
        lm.value(QStringLiteral("window_sync_ms_1")), bm.value(QStringLiteral("window_sync_ms_1")),
        QStringLiteral("ms"), 1);
    row(QStringLiteral("Browser: View > Web Browser to page loaded, windows 2 to 5"),
        lm.value(QStringLiteral("window_ms_warm")), bm.value(QStringLiteral("window_ms_warm")),
        QStringLiteral("ms"), 1, 1.05, QStringLiteral("<= 1.05x"));
    row(QStringLiteral("(windows 2 to 5 detail: the part before the event loop runs again)"),
        lm.value(QStringLiteral("window_sync_ms_warm")),
        bm.value(QStringLiteral("window_sync_ms_warm")), QStringLiteral("ms"), 1);
    row(QStringLiteral("Browser: View > Web Browser to page loaded, fifth window"),
        lm.value(QStringLiteral("window_ms_5")), bm.value(QStringLiteral("window_ms_5")),
        QStringLiteral("ms"), 1);

    // Warm windows at the floor's window size, as many as a long session
    // opens: to the page loaded and to its title in the caption.
    progress(QStringLiteral("warm browser windows, 60 of each"));
    QList<QMap<QString, double>> lw60, bw60;
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        lw60.append(
            runBench(tool("bench_browser"),
                     {QStringLiteral("windows"), QStringLiteral("lumivar"), QStringLiteral("60")}));
        bw60.append(
            runBench(tool("bench_browser"),
                     {QStringLiteral("windows"), QStringLiteral("bare"), QStringLiteral("60")}));
    }
    // The median over the runs of each run's median over the windows.
    auto span = [](const QList<QMap<QString, double>> &all, const char *kind, int from, int to) {
        // Two steps, so that a run counts once however many windows it has: the windows `from` to
        // `to` give one median per run, and the result is the median of those. For "loaded", 2 and
        // 12 the keys run from window_loaded_ms_2 to window_loaded_ms_12. A run with none of the
        // keys is left out.
        std::vector<double> perRun;
        for (const auto &run : all) {
            std::vector<double> v;
            for (int n = from; n <= to; ++n) {
                const QString key =
                    QStringLiteral("window_%1_ms_%2").arg(QLatin1String(kind)).arg(n);
                if (run.contains(key))
                    v.push_back(run.value(key));
            }
            if (!v.empty())
                perRun.push_back(median(v));
        }
        return median(perRun);
    };
    // Two spans of 11 windows each, near the beginning and at the end of the same session, show
    // whether windows get slower as more have been opened. Window 1 is left out because it starts
    // the engine.
    for (const auto &[from, to] : {std::pair{2, 12}, std::pair{50, 60}}) {
        row(QStringLiteral("Browser: warm windows %1 to %2, request to page loaded (floor: "
                           "bare view of the window's size)")
                .arg(from)
                .arg(to),
            span(lw60, "loaded", from, to), span(bw60, "loaded", from, to), QStringLiteral("ms"), 1,
            1.05, QStringLiteral("<= 1.05x"));
        row(QStringLiteral("Browser: warm windows %1 to %2, request to the page's title in "
                           "the caption (floor: bare view, caption set on titleChanged)")
                .arg(from)
                .arg(to),
            span(lw60, "title", from, to), span(bw60, "title", from, to), QStringLiteral("ms"), 1,
            1.05, QStringLiteral("<= 1.05x"));
    }

    // Browser windows: memory of the process tree.
    progress(QStringLiteral("browser memory"));
    QList<QMap<QString, double>> lmem, bmem;
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        lmem.append(
            runBench(tool("bench_browser"),
                     {QStringLiteral("windows"), QStringLiteral("lumivar"), QStringLiteral("20")}));
        bmem.append(
            runBench(tool("bench_browser"),
                     {QStringLiteral("windows"), QStringLiteral("bare"), QStringLiteral("20")}));
    }
    const auto lmm = medians(lmem);
    const auto bmm = medians(bmem);
    // All three counts come from the same processes, which open 20 windows each. RSS counts pages
    // shared between the engine's processes once for each of them; PSS, below, divides them among
    // the processes that share them.
    for (int n : {1, 5, 20}) {
        const QString key = QStringLiteral("tree_rss_kb_%1").arg(n);
        row(QStringLiteral("Browser: process tree RSS with %1 window(s) (floor: bare views)")
                .arg(n),
            lmm.value(key) / 1024, bmm.value(key) / 1024, QStringLiteral("MiB"), 1);
    }
    for (int n : {1, 5, 20}) {
        const QString key = QStringLiteral("tree_pss_kb_%1").arg(n);
        row(QStringLiteral("Browser: process tree PSS with %1 window(s) (floor: bare views)")
                .arg(n),
            lmm.value(key) / 1024, bmm.value(key) / 1024, QStringLiteral("MiB"), 1);
    }
    auto perWindow = [](const QMap<QString, double> &v, const char *kind, int from, int to) {
        // Growth per window in MiB, with the first window's fixed cost subtracted out. From 500000
        // kB at 1 window to 889120 kB at 20 it is 389120 / 19 / 1024 = 20 MiB.
        const QString a = QStringLiteral("tree_%1_kb_%2").arg(QLatin1String(kind)).arg(from);
        const QString b = QStringLiteral("tree_%1_kb_%2").arg(QLatin1String(kind)).arg(to);
        return (v.value(b) - v.value(a)) / (to - from) / 1024;
    };
    // The target reads 1.0x, but the limit that decides is 1.02, which leaves 2% for the noise
    // between runs.
    row(QStringLiteral("Browser: RSS each further window adds (windows 1 to 20)"),
        perWindow(lmm, "rss", 1, 20), perWindow(bmm, "rss", 1, 20), QStringLiteral("MiB"), 1, 1.02,
        QStringLiteral("<= 1.0x (2% noise)"));
    row(QStringLiteral("Browser: PSS each further window adds (windows 1 to 20)"),
        perWindow(lmm, "pss", 1, 20), perWindow(bmm, "pss", 1, 20), QStringLiteral("MiB"), 1, 1.02,
        QStringLiteral("<= 1.0x (2% noise)"));
}

// The first browser window as a person opens it, against a program that
// loads the engine at start and against a bare view loaded on demand.
void firstWindowFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("first browser window from the View menu"));
    // `name` is the wording in the table and at the same time part of the key into `results`;
    // `input` and `pause` are handed to the benchmarks as command-line arguments, hence strings.
    struct Way {
        const char *name;
        const char *input;
        const char *pause;
    };
    const Way ways[] = {{"mouse, menu opened 400 ms before", "mouse", "400"},
                        {"keys (Alt+V, W), menu opened 400 ms before", "keys", "400"},
                        {"keys (Alt+V, W), menu opened 250 ms before", "keys", "250"},
                        {"keys (Alt+V, W) at once", "keys", "0"}};
    QMap<QString, QMap<QString, double>> results; // way + program -> medians
    for (const Way &way : ways) {
        QList<QMap<QString, double>> l, p, b;
        // The three programs take turns within each run, so that a change in the machine's load or
        // file cache falls on all of them and not on one.
        for (int i = 0; i < runs; ++i) {
            const QString input = QLatin1String(way.input);
            const QString pause = QLatin1String(way.pause);
            l.append(runBench(tool("bench_browser"),
                              {QStringLiteral("menu"), QStringLiteral("lumivar"), input, pause}));
            // Takes the same arguments without the program's name, as bench_preloaded has just one
            // thing to measure. It prints the same keys for the clicks and the menu, which lets
            // the rows below pair them.
            p.append(runBench(tool("bench_preloaded"), {QStringLiteral("menu"), input, pause}));
            b.append(runBench(tool("bench_browser"),
                              {QStringLiteral("menu"), QStringLiteral("bare"), input, pause}));
        }
        const QString w = QLatin1String(way.name);
        results[w + QStringLiteral("/lumivar")] = medians(l);
        results[w + QStringLiteral("/preloaded")] = medians(p);
        results[w + QStringLiteral("/bare")] = medians(b);
    }
    for (const Way &way : ways) {
        const QString w = QLatin1String(way.name);
        const auto &l = results[w + QStringLiteral("/lumivar")];
        const auto &p = results[w + QStringLiteral("/preloaded")];
        const auto &b = results[w + QStringLiteral("/bare")];
        // A person's pause: as a program that loaded the engine at start;
        // keys at once: the least the preload can be given.
        const QLatin1String pause(way.pause);
        // The limit follows from the pause: 1.15 for keys sent at once, 1.05 for 250 ms and 1.1
        // for 400 ms. The text in the target cell is made from the same number, so the two cannot
        // drift apart.
        const double limit = pause == QLatin1String("0")     ? 1.15
                             : pause == QLatin1String("250") ? 1.05
                                                             : 1.1;
        const QString target = QStringLiteral("<= %1x").arg(limit);
        // Each of the two end points gets two rows. The one against the program that loads the
        // engine at start is judged; the one against the bare view loaded on demand is there for
        // information.
        for (const char *key : {"click_title_ms", "click_loaded_ms"}) {
            const QString what = QLatin1String(key) == QLatin1String("click_title_ms")
                                     ? QStringLiteral("the page's title in the caption")
                                     : QStringLiteral("page loaded");
            row(QStringLiteral("First browser window, %1: click to %2 (floor: program that "
                               "loads the engine at start)")
                    .arg(w, what),
                l.value(QLatin1String(key)), p.value(QLatin1String(key)), QStringLiteral("ms"), 1,
                limit, target);
            row(QStringLiteral("First browser window, %1: click to %2 (floor: bare view "
                               "loaded on demand)")
                    .arg(w, what),
                l.value(QLatin1String(key)), b.value(QLatin1String(key)), QStringLiteral("ms"), 1);
        }
        row(QStringLiteral("(%1: the part before the event loop runs again; floor: program "
                           "that loads the engine at start)")
                .arg(w),
            l.value(QStringLiteral("click_sync_ms")), p.value(QStringLiteral("click_sync_ms")),
            QStringLiteral("ms"), 1);
        row(QStringLiteral("(%1: the menu's opening to its first paint; floor: program that "
                           "loads the engine at start)")
                .arg(w),
            l.value(QStringLiteral("menu_open_ms")), p.value(QStringLiteral("menu_open_ms")),
            QStringLiteral("ms"), 1);
        row(QStringLiteral("(%1: longest time the event loop did not run while the menu was "
                           "open; floor: program that loads the engine at start)")
                .arg(w),
            l.value(QStringLiteral("menu_stall_ms")), p.value(QStringLiteral("menu_stall_ms")),
            QStringLiteral("ms"), 1);
    }
    // These keys repeat the first entry of `ways` word for word. If its wording is changed they
    // have to follow: operator[] would quietly make an empty map for an unknown key, and the rows
    // below would read 0.
    const auto &l = results[QStringLiteral("mouse, menu opened 400 ms before/lumivar")];
    const auto &p = results[QStringLiteral("mouse, menu opened 400 ms before/preloaded")];
    const auto &b = results[QStringLiteral("mouse, menu opened 400 ms before/bare")];
    row(QStringLiteral("Main window before the View menu opened: resident memory (floor: "
                       "program that loads the engine at start)"),
        l.value(QStringLiteral("rss_kb_before_menu")) / 1024,
        p.value(QStringLiteral("rss_kb_before_menu")) / 1024, QStringLiteral("MiB"), 1);
    row(QStringLiteral("Main window before the View menu opened: resident memory (floor: "
                       "bare main window, engine loaded on demand)"),
        l.value(QStringLiteral("rss_kb_before_menu")) / 1024,
        b.value(QStringLiteral("rss_kb_before_menu")) / 1024, QStringLiteral("MiB"), 1, 1.02,
        QStringLiteral("<= 1.02x"));
    // Judged by the program's own count alone. The floor's count stands beside it for comparison
    // and does not change the verdict.
    plainRow(QStringLiteral("Main window before the View menu opened: engine, OpenGL driver "
                            "and plugin files mapped (floor: bare main window)"),
             num(l.value(QStringLiteral("mapped_before_menu")), 0),
             num(b.value(QStringLiteral("mapped_before_menu")), 0), QStringLiteral("-"),
             QStringLiteral("0"),
             l.value(QStringLiteral("mapped_before_menu")) == 0 ? QStringLiteral("yes")
                                                                : QStringLiteral("**no**"));
}

// The open View menu while the browser preloads: how long the pointer's
// moves over its items wait for their highlight, against the same main
// window with nothing to preload and a bare main window's menu.
void menuStallFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("the View menu's frames while the browser preloads"));
    QList<QMap<QString, double>> l, n, b;
    // Three variants in turn with the same menu time of 600: the window with the preload, the same
    // window without it, and a bare one. The first two differ by the preload, the last shows what
    // Qt's menu costs anyway.
    for (int i = 0; i < runs; ++i) {
        l.append(
            runBench(tool("bench_browser"),
                     {QStringLiteral("hover"), QStringLiteral("lumivar"), QStringLiteral("600")}));
        n.append(
            runBench(tool("bench_browser"), {QStringLiteral("hover"), QStringLiteral("nopreload"),
                                             QStringLiteral("600")}));
        b.append(runBench(tool("bench_browser"), {QStringLiteral("hover"), QStringLiteral("bare"),
                                                  QStringLiteral("600")}));
    }
    const auto lm = medians(l);
    const auto nm = medians(n);
    const auto bm = medians(b);
    // The median tells of the usual frame, the 90th percentile and the longest of the stalls a
    // preload can cause, which a median alone would not show.
    const struct {
        const char *key;
        const char *what;
    } figures[] = {{"hover_frame_ms_median", "median"},
                   {"hover_frame_ms_p90", "90th percentile"},
                   {"hover_frame_ms_max", "longest"}};
    for (const auto &f : figures) {
        row(QStringLiteral("View menu open 600 ms, pointer moved every 8 ms: move to "
                           "highlight painted, %1 (floor: nothing to preload)")
                .arg(QLatin1String(f.what)),
            lm.value(QLatin1String(f.key)), nm.value(QLatin1String(f.key)), QStringLiteral("ms"),
            2);
        row(QStringLiteral("the same, %1 (floor: bare main window's menu)")
                .arg(QLatin1String(f.what)),
            lm.value(QLatin1String(f.key)), bm.value(QLatin1String(f.key)), QStringLiteral("ms"),
            2);
    }
    // A count of slow moves set against two floors in one cell, "nopreload / bare", so there is no
    // single ratio and no verdict.
    plainRow(
        QStringLiteral("the same, moves slower than a 60 Hz frame (floor: nothing to "
                       "preload / bare)"),
        num(lm.value(QStringLiteral("hover_frames_over_16ms")), 0),
        QStringLiteral("%1 / %2").arg(num(nm.value(QStringLiteral("hover_frames_over_16ms")), 0),
                                      num(bm.value(QStringLiteral("hover_frames_over_16ms")), 0)),
        QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
}

// The history update.
void historyFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("history"));
    QList<QMap<QString, double>> hist;
    for (int i = 0; i < std::max(3, runs / 2); ++i)
        hist.append(runBench(tool("bench_history"), {}));
    const auto hm = medians(hist);
    for (int n : {10, 1000, 10000}) {
        const double us = hm.value(QStringLiteral("history_update_us_%1").arg(n));
        const double floor = hm.value(QStringLiteral("floor_history_us_%1").arg(n));
        // Only the largest list has a target that can be judged; the smaller ones get a dash and
        // serve to show how the time grows.
        const bool limit = n == 10000;
        // Built by hand because the target is an absolute time: less than 2000 us for 10000
        // entries, whatever the ratio to the plain list. The ratio is shown without being judged.
        Row r;
        r.figure = QStringLiteral("History update with %1 entries (floor: QStringList indexOf, "
                                  "removeAt, prepend)")
                       .arg(n);
        r.value = num(us, 1) + QStringLiteral(" us");
        r.floor = num(floor, 1) + QStringLiteral(" us");
        r.ratio = num(us / floor, 1) + QLatin1Char('x');
        r.target = limit ? QStringLiteral("< 2 ms, linear") : QStringLiteral("linear");
        r.met = limit ? (us < 2000 ? QStringLiteral("yes") : QStringLiteral("**no**"))
                      : QStringLiteral("-");
        gRows.append(r);
    }
    // Ten times the entries should take about ten times as long if the work is linear. The limit
    // of 13 leaves room for noise, yet n log n would give 10 * 4 / 3 = 13.3 and quadratic growth
    // about 100, so both would fail.
    const double growth = hm.value(QStringLiteral("history_update_us_10000")) /
                          hm.value(QStringLiteral("history_update_us_1000"));
    plainRow(QStringLiteral("History update: growth from 1000 to 10000 entries"),
             num(growth, 1) + QLatin1Char('x'), QStringLiteral("10x if linear"),
             QStringLiteral("-"), QStringLiteral("linear"),
             growth < 13 ? QStringLiteral("yes") : QStringLiteral("**no**"));
    for (int n : {10, 1000, 10000}) {
        plainRow(
            QStringLiteral("(history detail, %1 entries: the search alone / entries read / view "
                           "address read / plain list)")
                .arg(n),
            num(hm.value(QStringLiteral("history_find_us_%1").arg(n))) + QStringLiteral(" / ") +
                num(hm.value(QStringLiteral("history_find_entries_us_%1").arg(n))) +
                QStringLiteral(" / ") +
                num(hm.value(QStringLiteral("history_find_address_us_%1").arg(n))) +
                QStringLiteral(" / ") +
                num(hm.value(QStringLiteral("history_plain_find_us_%1").arg(n))) +
                QStringLiteral(" us"),
            QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
    }
}

// Idle.
void idleFigures() {
    const int runs = gOptions.runs;
    progress(QStringLiteral("idle"));
    // Two locales, because the way the time is written depends on them. Each sample of the program
    // has a floor taken under the same LANG.
    const QString c = QStringLiteral("C.UTF-8");
    const QString us = QStringLiteral("en_US.UTF-8");
    QList<IdleRun> idleMain, idleMainUs, idleBrowser, idleBench, idleFloor, idleFloorUs, idleBare;
    // Half the runs, but at least 2: an idle sample lasts idleSeconds and may first have to wait
    // for the next minute, and each round takes seven of them.
    const int idleRuns = std::max(2, runs / 2);
    for (int i = 0; i < idleRuns; ++i) {
        if (const auto r = lumivarIdle(false, c))
            idleMain.append(*r);
        if (const auto r = floorIdle(c))
            idleFloor.append(*r);
        if (const auto r = lumivarIdle(false, us))
            idleMainUs.append(*r);
        if (const auto r = floorIdle(us))
            idleFloorUs.append(*r);
        if (const auto r = lumivarIdle(true, us))
            idleBrowser.append(*r);
        if (const auto r = benchIdle(tool("bench_browser"),
                                     {QStringLiteral("idle"), QStringLiteral("lumivar")}, us))
            idleBench.append(*r);
        if (const auto r = benchIdle(tool("bench_browser"),
                                     {QStringLiteral("idle"), QStringLiteral("bare")}, us))
            idleBare.append(*r);
    }
    // The bare view's median is the floor for both browser rows: the real program without a
    // network, and the benchmark's window with the local page.
    const IdleRun im = medianIdle(idleMain), imu = medianIdle(idleMainUs),
                  fl = medianIdle(idleFloor), flu = medianIdle(idleFloorUs),
                  ib = medianIdle(idleBrowser), ibe = medianIdle(idleBench),
                  iba = medianIdle(idleBare);
    // `zero`: the main window alone, whose target is no wake-up at all
    // between minute ticks; else at most one a second on the main thread.
    auto idleRows = [](const QString &what, const IdleRun &r, const IdleRun &floor, bool zero) {
        // The wake-up targets are absolute rates, not ratios to the floor. So row() is called
        // without a limit and its dashes for target and verdict are overwritten in the entry it
        // has just appended; nothing may be appended in between.
        row(QStringLiteral("Idle, %1: main thread wake-ups").arg(what), r.mainWakeups,
            floor.mainWakeups, QStringLiteral("/s"), 2);
        gRows.last().target = zero ? QStringLiteral("0 /s") : QStringLiteral("<= 1 /s");
        // With `zero` the median has to be exactly 0: a single wake-up in 10 s is already 0.1 /s
        // and misses the target.
        gRows.last().met = (zero ? r.mainWakeups == 0 : r.mainWakeups <= 1)
                               ? QStringLiteral("yes")
                               : QStringLiteral("**no**");
        row(QStringLiteral("Idle, %1: wake-ups of all its threads").arg(what), r.wakeups,
            floor.wakeups, QStringLiteral("/s"), 1);
        // The target for all threads holds for the main window alone. With a browser window the
        // engine's threads wake up by themselves, and the row stays without a verdict.
        if (zero) {
            gRows.last().target = QStringLiteral("0 /s");
            gRows.last().met = r.wakeups == 0 ? QStringLiteral("yes") : QStringLiteral("**no**");
        }
        row(QStringLiteral("Idle, %1: wake-ups of the whole process tree").arg(what), r.treeWakeups,
            floor.treeWakeups, QStringLiteral("/s"), 1);
        // The total over the sample divided by its length: 5 ms of CPU in 10 s is 0.5 ms/s.
        // Program and floor were sampled for the same number of seconds.
        row(QStringLiteral("Idle, %1: CPU time of the process").arg(what),
            r.cpuMs / gOptions.idleSeconds, floor.cpuMs / gOptions.idleSeconds,
            QStringLiteral("ms/s"), 2);
        row(QStringLiteral("Idle, %1: CPU time of the process tree").arg(what),
            r.treeCpuMs / gOptions.idleSeconds, floor.treeCpuMs / gOptions.idleSeconds,
            QStringLiteral("ms/s"), 2);
    };
    idleRows(QStringLiteral("lumivar, main window only, LANG=C.UTF-8, between minute ticks "
                            "(floor: bare main window, same LANG)"),
             im, fl, true);
    idleRows(QStringLiteral("lumivar, main window only, LANG=en_US.UTF-8, between minute "
                            "ticks (floor: bare main window, same LANG)"),
             imu, flu, true);
    idleRows(QStringLiteral("lumivar + 1 browser window, engine error page, LANG=en_US.UTF-8 "
                            "(floor: bare view)"),
             ib, iba, false);
    idleRows(QStringLiteral("main + 1 browser window with the local page, in-process, "
                            "through the plugin, LANG=en_US.UTF-8 (floor: bare view)"),
             ibe, iba, false);
}

} // namespace

int main(int argc, char *argv[]) {
    // Needed for arguments() and for QProcess. Its event loop is never started: all waiting is
    // done with the blocking calls of Child and with sleeps.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Options come in pairs of name and value. A last name without a value is not looked at, and
    // an unknown name is passed over together with its value. Text that is not a number reads as
    // 0, which the bounds raise to 1 run or 1 second.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--lumivar"))
            gOptions.lumivar = args[i + 1];
        else if (args[i] == QLatin1String("--bench-dir"))
            gOptions.benchDir = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            gOptions.runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--idle-seconds"))
            gOptions.idleSeconds = std::clamp(args[i + 1].toInt(), 1, 57);
        else if (args[i] == QLatin1String("--display"))
            gOptions.display = args[i + 1];
        else if (args[i] == QLatin1String("--only"))
            gOptions.only = args[i + 1].split(QLatin1Char(','));
    }
    // The two paths have no default; all else does. Exit code 2 marks wrong usage, while a
    // finished run returns 0 whether or not the targets were met.
    if (gOptions.lumivar.isEmpty() || gOptions.benchDir.isEmpty()) {
        std::fprintf(stderr, "usage: bench_run --lumivar PATH --bench-dir DIR [--runs N] "
                             "[--idle-seconds S] [--display TEXT]\n");
        return 2;
    }
    // With no --only list all parts run; otherwise just those named in it.
    auto part = [](const char *name) {
        return gOptions.only.isEmpty() || gOptions.only.contains(QLatin1String(name));
    };

    double dpi = 0;
    // Called apart from the table because it returns the DPI for the machine section. It comes
    // first, so its rows also head the results.
    if (part("startup"))
        dpi = startupFigures();

    // The parts in the order their tables are printed.
    const struct {
        const char *name;
        // A new part needs a function of this shape and an entry here; its name then works with
        // --only without further changes. Each function appends its rows to gRows itself.
        void (*figures)();
    } parts[] = {{"settings", settingsFigures},
                 {"mainwindow", mainWindowFigures},
                 {"browser", browserFigures},
                 {"firstwindow", firstWindowFigures},
                 {"menustall", menuStallFigures},
                 {"history", historyFigures},
                 {"idle", idleFigures}};
    for (const auto &p : parts) {
        if (part(p.name))
            p.figures();
    }

    // The report is written after all parts have run, as the DPI and the rows are complete only
    // then. A run that is broken off prints no table.
    printMachine(dpi);
    std::printf("## Results\n\n");
    printRows();
    return 0;
}
