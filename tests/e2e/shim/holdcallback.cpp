// SPDX-License-Identifier: MIT
// Preloaded into the program by the Wayland end-to-end check: a thread other
// than the main one that destroys a frame callback (a wl_callback proxy)
// holds on for 30 ms afterwards, so that whatever the main thread does with
// the same callback in that time meets it destroyed. Qt's Wayland platform
// destroys a frame callback on its frame-event thread when the compositor
// answers it.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

// A proxy of the Wayland client library. The library's own functions are
// looked up in it when first called: the program loads it after this one,
// with Qt's Wayland platform, where a look-up in the global scope would not
// find it.
struct wl_proxy;

namespace {

void *client(const char *symbol) {
    static void *const library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    return library ? ::dlsym(library, symbol) : nullptr;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void wl_proxy_destroy(struct wl_proxy *proxy) {
    using Destroy = void (*)(struct wl_proxy *);
    using ClassOf = const char *(*)(struct wl_proxy *);
    static const auto real = reinterpret_cast<Destroy>(client("wl_proxy_destroy"));
    static const auto classOf = reinterpret_cast<ClassOf>(client("wl_proxy_get_class"));
    const bool heldAfter = proxy && ::syscall(SYS_gettid) != ::getpid() &&
                           std::strcmp(classOf(proxy), "wl_callback") == 0;
    real(proxy);
    if (heldAfter) {
        const timespec hold{0, 30 * 1000 * 1000};
        ::nanosleep(&hold, nullptr);
    }
}
