// SPDX-License-Identifier: MIT
// Preloaded into the program by the app.environment_written_alone tests:
// reports on standard error every change to the environment (setenv,
// unsetenv, putenv, clearenv) made while a thread that the program's own
// code started may run, from its start until it is joined (or, detached,
// until it ends), since a getenv on that thread could read what is being
// changed.
// Threads that Qt and the libraries below it start are theirs to answer for
// and not counted. When the program's start-up is over and it would enter
// its event loop, the shim says so and ends the process.
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The program's own threads, not yet joined; a detached one until it ends.
struct OwnThread {
    pthread_t id;
    bool detached = false;
    bool ended = false;
};
std::mutex lock;
std::vector<OwnThread> ownThreads;

// Forgets a thread once it was joined, or ended and detached.
void forget(pthread_t id, bool joined, bool ended, bool detached)
{
    const std::lock_guard<std::mutex> held(lock);
    const auto t = std::find_if(ownThreads.begin(), ownThreads.end(),
                                [id](const OwnThread& o) { return pthread_equal(o.id, id); });
    if (t == ownThreads.end())
        return;
    t->ended = t->ended || ended;
    t->detached = t->detached || detached;
    if (joined || (t->ended && t->detached))
        ownThreads.erase(t);
}

struct Start {
    void* (*routine)(void*);
    void* argument;
};

void* runCounted(void* data)
{
    const Start start = *static_cast<Start*>(data);
    delete static_cast<Start*>(data);
    void* result = start.routine(start.argument);
    forget(pthread_self(), false, true, false);
    return result;
}

// Whether an address lies in the program itself, the first object that
// dl_iterate_phdr lists.
int inTheProgram(dl_phdr_info* object, size_t, void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)* segment = &object->dlpi_phdr[i];
        const std::uintptr_t start = object->dlpi_addr + segment->p_vaddr;
        if (segment->p_type == PT_LOAD && at >= start && at < start + segment->p_memsz)
            return 1;
    }
    return -1; // the first object only
}

// A thread is the program's own when its creator is the program itself or
// the C++ library's std::thread, not a library such as Qt's.
bool createdByTheProgram(void* caller)
{
    Dl_info info;
    if (dladdr(caller, &info) && info.dli_fname && std::strstr(info.dli_fname, "libstdc++"))
        return 1;
    return dl_iterate_phdr(inTheProgram, caller) == 1;
}

// The next definition of a function, the one this shim stands in front of.
template <typename Function>
Function* next(Function*, const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void report(const char* call, const char* name)
{
    const std::lock_guard<std::mutex> held(lock);
    if (!ownThreads.empty())
        std::fprintf(stderr, "environment written while a thread of the program runs: %s %s\n", call, name ? name : "");
}

} // namespace

extern "C" {

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*), void* argument)
{
    static auto* create = next(&pthread_create, "pthread_create");
    if (!createdByTheProgram(__builtin_return_address(0)))
        return create(thread, attributes, routine, argument);
    auto* start = new Start{routine, argument};
    // Listed before it runs, so that its end finds it.
    const std::lock_guard<std::mutex> held(lock);
    const int failed = create(thread, attributes, runCounted, start);
    if (failed)
        delete start;
    else
        ownThreads.push_back({*thread});
    return failed;
}

int pthread_join(pthread_t thread, void** result)
{
    static auto* join = next(&pthread_join, "pthread_join");
    const int failed = join(thread, result);
    if (!failed)
        forget(thread, true, false, false);
    return failed;
}

int pthread_detach(pthread_t thread) noexcept
{
    static auto* detach = next(&pthread_detach, "pthread_detach");
    const int failed = detach(thread);
    if (!failed)
        forget(thread, false, false, true);
    return failed;
}

int setenv(const char* name, const char* value, int overwrite) noexcept
{
    static auto* call = next(&setenv, "setenv");
    report("setenv", name);
    return call(name, value, overwrite);
}

int unsetenv(const char* name) noexcept
{
    static auto* call = next(&unsetenv, "unsetenv");
    report("unsetenv", name);
    return call(name);
}

int putenv(char* assignment) noexcept
{
    static auto* call = next(&putenv, "putenv");
    report("putenv", assignment);
    return call(assignment);
}

int clearenv() noexcept
{
    static auto* call = next(&clearenv, "clearenv");
    report("clearenv", nullptr);
    return call();
}

// QApplication::exec(): the start-up is over.
int _ZN12QApplication4execEv()
{
    std::fprintf(stderr, "start-up over\n");
    std::fflush(stderr);
    _exit(0);
}

} // extern "C"
