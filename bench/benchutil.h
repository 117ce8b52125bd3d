// SPDX-License-Identifier: MIT
#pragma once

// Small helpers shared by the benchmark executables: clocks, medians, and
// what /proc tells about a process (resident memory, CPU time, wake-ups).

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include <unistd.h>

namespace bench {

// CLOCK_MONOTONIC in microseconds: the clock the program's start-up trace uses.
inline long long monotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the event loop until `done` holds or `timeoutMs` passes; true if done.
inline bool spinUntil(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for `ms` milliseconds.
inline void spinFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline QByteArray readProc(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A "Key:   value kB" field of /proc/<pid>/status (or any such file), as a number.
inline long long statusField(const QByteArray &status, const char *key) {
    const QByteArray k = QByteArray(key) + ':';
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline long long statusOf(int pid, const char *key) {
    return statusField(readProc(QStringLiteral("/proc/%1/status").arg(pid)), key);
}

// Fields of /proc/<pid>/stat after the command name (field 3 is index 0).
inline QList<QByteArray> statFields(const QString &path) {
    const QByteArray stat = readProc(path);
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');
}

inline int parentOf(int pid) {
    return statFields(QStringLiteral("/proc/%1/stat").arg(pid)).value(1).toInt();
}

// Every process below `pid`, children and their children.
inline QList<int> descendants(int pid) {
    QList<int> all;
    QList<QPair<int, int>> parents;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &e : entries) {
        bool ok = false;
        const int p = e.toInt(&ok);
        if (ok)
            parents.append({p, parentOf(p)});
    }
    QList<int> frontier{pid};
    while (!frontier.isEmpty()) {
        const int parent = frontier.takeFirst();
        for (const auto &[child, ppid] : parents) {
            if (ppid == parent) {
                all.append(child);
                frontier.append(child);
            }
        }
    }
    return all;
}

// Resident and proportional memory of a process and all its descendants, kB.
struct TreeMemory {
    long long rssKb = 0;
    long long pssKb = 0;
    int processes = 0;
};

inline TreeMemory treeMemory(int pid) {
    TreeMemory m;
    QList<int> pids = descendants(pid);
    pids.prepend(pid);
    for (int p : pids) {
        const long long rss = statusOf(p, "VmRSS");
        if (rss < 0)
            continue;
        m.rssKb += rss;
        const long long pss =
            statusField(readProc(QStringLiteral("/proc/%1/smaps_rollup").arg(p)), "Pss");
        m.pssKb += std::max(0LL, pss);
        ++m.processes;
    }
    return m;
}

// CPU time and context switches of one process: all its threads, and its
// main thread alone.
struct CpuSample {
    double cpuSeconds = 0;      // utime + stime of the whole process
    double mainCpuSeconds = 0;  // of the main thread
    long long switches = 0;     // voluntary + involuntary, all threads
    long long mainSwitches = 0; // of the main thread
    int threads = 0;
};

inline CpuSample cpuSample(int pid) {
    CpuSample s;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    auto cpuOf = [tick](const QString &statPath) {
        const QList<QByteArray> f = statFields(statPath);
        // utime and stime are fields 14 and 15 of the stat line.
        return (f.value(11).toLongLong() + f.value(12).toLongLong()) / tick;
    };
    s.cpuSeconds = cpuOf(QStringLiteral("/proc/%1/stat").arg(pid));
    s.mainCpuSeconds = cpuOf(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &tid : tasks) {
        const QByteArray st = readProc(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(tid));
        const long long n = statusField(st, "voluntary_ctxt_switches") +
                            statusField(st, "nonvoluntary_ctxt_switches");
        s.switches += n;
        if (tid.toInt() == pid)
            s.mainSwitches = n;
        ++s.threads;
    }
    return s;
}

// One result line for the harness: "bench <key> <value>".
inline void report(const char *key, double value) {
    std::printf("bench %s %.3f\n", key, value);
    std::fflush(stdout);
}

inline void report(const QString &key, double value) {
    report(key.toLocal8Bit().constData(), value);
}

} // namespace bench
