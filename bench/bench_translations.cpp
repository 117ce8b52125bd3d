// SPDX-License-Identifier: MIT
// What the program's catalogues cost at start-up:
//   in this process  loading the catalogue for C (no lookup), en_US (a look,
//                    nothing found), de_DE and ja_JP; Qt's German catalogues
//                    as the program reads them (checked whole, in memory) and
//                    as QTranslator alone maps them, unchecked; the main
//                    window built with the German catalogue installed and
//                    with none
//   the program      process start to the splash on the screen, and the time
//                    after the repaints to the main window shown, resident
//                    memory once shown: LANG=C.UTF-8 and de_DE.UTF-8 taking turns
// Prints "bench <key> <value>" lines (microseconds, KiB), medians of --runs.
//
// Usage: bench_translations --lumivar PATH --translations DIR [--runs N]
// (on the offscreen platform unless QT_QPA_PLATFORM says otherwise)
#include "benchutil.h"

#include "app/translations.h"
#include "mainwindow/frmmain.h"
#include "run/application.h"
#include "toolkit/accessibility.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Times catalogue loads and main window builds inside this process, then whole starts of the
// program as a child, and prints the median of each series. startProgram turns on the child's
// trace and collects its standard error, from which stage picks single numbers. Those stamps are
// compared with bench::monotonicUs, so both processes have to read the same clock. main takes the
// cases to be compared in turn within one round, so that a slow spell of the machine falls on all
// of them.
double loadUs(const QLocale &locale, const QString &dir, int batch) {
    QElapsedTimer t;
    t.start();
    // The object lives for one pass, so each pass pays for construction and destruction:
    // 50,000,000 ns over a batch of 100 is 500 us a load.
    for (int i = 0; i < batch; ++i)
        const ProgramTranslations translations(locale, dir);
    return t.nsecsElapsed() / 1000.0 / batch;
}

// Qt's German catalogues, read and checked as the program reads them.
double qtCataloguesUs(int batch) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < batch; ++i)
        const QtTranslations translations(QLocale(QStringLiteral("de_DE")));
    return t.nsecsElapsed() / 1000.0 / batch;
}

// The same files as QTranslator maps them by itself, with nothing checked.
double qtCataloguesMappedUs(int batch) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < batch; ++i) {
        QTranslator base, engine;
        (void)base.load(QLocale(QStringLiteral("de_DE")), QStringLiteral("qtbase"),
                        QStringLiteral("_"), dir);
        (void)engine.load(QLocale(QStringLiteral("de_DE")), QStringLiteral("qtwebengine"),
                          QStringLiteral("_"), dir);
    }
    return t.nsecsElapsed() / 1000.0 / batch;
}

// The inner braces end the window's life before the clock is read, so its destruction counts too;
// it is never shown.
double mainWindowUs() {
    QElapsedTimer t;
    t.start();
    { frmMain w; }
    return t.nsecsElapsed() / 1000.0;
}

struct Start {
    double toSplashUs = 0, afterUs = 0, rssKb = 0;
};

// Reads one space-separated field of the first trace line for a stage. In "lumivar-startup
// main-shown 250 9000250", field 2 is 250 and field 3 is 9000250. The space after the name keeps
// it from matching a longer one; a stage without a line gives -1.
long long stage(const QString &text, const QString &name, int field) {
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("lumivar-startup ") + name + QLatin1Char(' ')))
            return line.split(QLatin1Char(' ')).value(field).toLongLong();
    }
    return -1;
}

// Gives the figures of one start, or nothing if the main window was not reported within a minute.
// Each start gets a new home directory, so settings kept there do not carry over; it is declared
// before the child and so outlives it.
std::optional<Start> startProgram(const QString &program, const QString &lang) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("LANG"), lang);
    // These take precedence over LANG, so an inherited one would decide the language in its place.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LUMIVAR_TRACE_STARTUP"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    const long long started = bench::monotonicUs();
    child.start(program, {});
    QString err;
    // Trace output can arrive in pieces, so it is gathered and searched as a whole on each pass.
    const bool shown = bench::spinUntil(
        [&] {
            child.waitForReadyRead(10);
            err += QString::fromLocal8Bit(child.readAllStandardError());
            return err.contains(QLatin1String("lumivar-startup main-shown "));
        },
        60000);
    std::optional<Start> out;
    if (shown) {
        Start s;
        s.toSplashUs = stage(err, QStringLiteral("splash-shown"), 3) - started;
        s.afterUs = stage(err, QStringLiteral("main-shown"), 2) -
                    stage(err, QStringLiteral("repaints-done"), 2);
        bench::spinFor(500);
        // Has to be read while the child still runs, since its /proc entry goes away with it.
        QFile status(QStringLiteral("/proc/%1/status").arg(child.processId()));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    s.rssKb = line.mid(6).trimmed().split(' ').value(0).toDouble();
            }
        }
        out = s;
    }
    child.terminate();
    if (!child.waitForFinished(10000))
        child.kill();
    return out;
}

void print(const char *key, const std::vector<double> &values) {
    std::printf("bench %s %.2f\n", key, bench::median(values));
    std::fflush(stdout);
}

// The program's own catalogues loaded for each kind of locale.
void benchLoads(const QString &dir, int runs) {
    std::vector<double> c, en, de, ja;
    for (int i = 0; i < runs; ++i) {
        c.push_back(loadUs(QLocale::c(), dir, 1000));
        en.push_back(loadUs(QLocale(QStringLiteral("en_US")), dir, 100));
        de.push_back(loadUs(QLocale(QStringLiteral("de_DE")), dir, 100));
        ja.push_back(loadUs(QLocale(QStringLiteral("ja_JP")), dir, 100));
    }
    print("load_c_us", c);
    print("load_en_us", en);
    print("load_de_us", de);
    print("load_ja_us", ja);
}

// Qt's German catalogues read and checked, against Qt's own mapping.
void benchQtCatalogues(int runs) {
    std::vector<double> checked, mapped;
    for (int i = 0; i < runs; ++i) {
        checked.push_back(qtCataloguesUs(20));
        mapped.push_back(qtCataloguesMappedUs(20));
    }
    print("load_qt_de_us", checked);
    print("map_qt_de_us", mapped);
}

// The main window built untranslated and in German.
void benchMainWindow(const QString &dir, int runs) {
    tk::Application application;
    std::vector<double> plain, german;
    mainWindowUs(); // the first build pays for what Qt sets up once
    for (int i = 0; i < runs; ++i) {
        plain.push_back(mainWindowUs());
        const ProgramTranslations translations(QLocale(QStringLiteral("de_DE")), dir);
        german.push_back(mainWindowUs());
    }
    print("mainwindow_c_us", plain);
    print("mainwindow_de_us", german);
}

// The real program started in C and in German, in turns.
int benchStarts(const QString &program, int runs) {
    std::vector<double> splashC, splashDe, afterC, afterDe, rssC, rssDe;
    for (int i = 0; i < runs; ++i) {
        if (const auto s = startProgram(program, QStringLiteral("C.UTF-8"))) {
            splashC.push_back(s->toSplashUs);
            afterC.push_back(s->afterUs);
            rssC.push_back(s->rssKb);
        }
        if (const auto s = startProgram(program, QStringLiteral("de_DE.UTF-8"))) {
            splashDe.push_back(s->toSplashUs);
            afterDe.push_back(s->afterUs);
            rssDe.push_back(s->rssKb);
        }
    }
    if (splashC.empty() || splashDe.empty()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    print("start_to_splash_c_us", splashC);
    print("start_to_splash_de_us", splashDe);
    print("after_repaints_c_us", afterC);
    print("after_repaints_de_us", afterDe);
    print("rss_c_kb", rssC);
    print("rss_de_kb", rssDe);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tk::installAccessibility();
    QString program, dir;
    int runs = 11;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--lumivar"))
            program = args[i + 1];
        else if (args[i] == QLatin1String("--translations"))
            dir = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }
    if (program.isEmpty() || dir.isEmpty()) {
        std::fprintf(stderr, "usage: bench_translations --lumivar PATH --translations DIR "
                             "[--runs N]\n");
        return 2;
    }
    benchLoads(dir, runs);
    benchQtCatalogues(runs);
    benchMainWindow(dir, runs);
    return benchStarts(program, runs);
}
