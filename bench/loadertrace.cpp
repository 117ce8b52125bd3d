// SPDX-License-Identifier: MIT
// Put in front of a benchmark with LD_PRELOAD, it shows what the dynamic
// loader does on which thread:
// Each line begins with the process id (the engine's own processes inherit
// LD_PRELOAD), then:
//   dlopen   every dlopen() call: the thread (gui: the process's first
//            thread), the file asked for, the time the call took and the
//            files it mapped, whose static constructors ran in that call;
//   routine  every start-up routine a library hands to Qt (qAddPreRoutine,
//            which Q_COREAPP_STARTUP_FUNCTION uses; with the application
//            object there Qt runs it at once, on the calling thread): the
//            thread and the library the routine is in, with its offset.
// One line each, to the file $LUMIVAR_LOADER_TRACE (else standard error).
// Calls the loader makes for itself (a library's own dependencies) are not
// dlopen() calls and show only among the files a call mapped.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>

#include <dlfcn.h>
#include <link.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex gLock;

FILE *out() {
    static FILE *file = [] {
        const char *path = std::getenv("LUMIVAR_LOADER_TRACE");
        FILE *f = path && *path ? std::fopen(path, "a") : nullptr;
        return f ? f : stderr;
    }();
    return file;
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

const char *threadName() {
    return syscall(SYS_gettid) == getpid() ? "gui" : "worker";
}

int addFile(dl_phdr_info *info, size_t, void *data) {
    if (info->dlpi_name && *info->dlpi_name)
        static_cast<std::set<std::string> *>(data)->insert(info->dlpi_name);
    return 0;
}

std::set<std::string> mappedFiles() {
    std::set<std::string> files;
    dl_iterate_phdr(addFile, &files);
    return files;
}

} // namespace

extern "C" void *dlopen(const char *file, int mode) {
    using Open = void *(*)(const char *, int);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    const std::set<std::string> before = mappedFiles();
    const double start = nowMs();
    void *handle = real(file, mode);
    const double ms = nowMs() - start;
    std::string added;
    for (const std::string &f : mappedFiles()) {
        if (!before.count(f))
            added += ' ' + f;
    }
    const std::lock_guard locker(gLock);
    std::fprintf(out(), "%d dlopen %s %.3f %.3f ms %s%s new:%s\n", getpid(), threadName(), start,
                 ms, file ? file : "(self)", handle ? "" : " (failed)", added.c_str());
    std::fflush(out());
    return handle;
}

void qAddPreRoutine(void (*routine)()) {
    using Add = void (*)(void (*)());
    static const Add real = reinterpret_cast<Add>(dlsym(RTLD_NEXT, "_Z14qAddPreRoutinePFvvE"));
    Dl_info info{};
    const bool known = dladdr(reinterpret_cast<void *>(routine), &info) != 0;
    {
        const std::lock_guard locker(gLock);
        std::fprintf(out(), "%d routine %s %.3f %s+0x%lx\n", getpid(), threadName(), nowMs(),
                     known && info.dli_fname ? info.dli_fname : "?",
                     known ? static_cast<unsigned long>(reinterpret_cast<char *>(routine) -
                                                        static_cast<char *>(info.dli_fbase))
                           : 0UL);
        std::fflush(out());
    }
    real(routine);
}
