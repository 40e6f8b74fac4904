// SPDX-License-Identifier: MIT
// Preloaded into quorvexr-odds by the output matrix: makes the k-th call of
// one of write, fsync, close and rename fail as a disk would (an errno
// value), or raise a signal there, and counts the calls of each. Only calls
// on regular files under a folder count, so that Qt's own pipes and the
// program's standard error do not. Set by the environment:
//   ODDS_SHIM_UNDER   the folder whose files count
//   ODDS_SHIM_CALL    write, fsync, close or rename; ODDS_SHIM_AT the k (from 1)
//   ODDS_SHIM_ERRNO   the error that call fails with, or
//   ODDS_SHIM_SIGNAL  the signal raised in its place before the call is made
//   ODDS_SHIM_COUNTS  a file to write "write W fsync F close C rename R" to at exit
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum Call { Write, Fsync, Close, Rename, Calls };
const char* const callNames[Calls] = {"write", "fsync", "close", "rename"};
int counts[Calls];

const char* setting(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether the descriptor is a regular file under ODDS_SHIM_UNDER (a file
// unlinked since, or made without a name, still is).
bool counted(int descriptor)
{
    struct stat status { };
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t size = readlink(link, target, sizeof target - 1);
    if (size <= 0)
        return false;
    target[size] = '\0';
    const char* under = setting("ODDS_SHIM_UNDER");
    return *under != '\0' && std::strncmp(target, under, std::strlen(under)) == 0;
}

// Counts the call; false, with errno set, when this one is to fail.
bool proceed(Call call)
{
    const int number = ++counts[call];
    if (std::strcmp(setting("ODDS_SHIM_CALL"), callNames[call]) != 0 || number != std::atoi(setting("ODDS_SHIM_AT")))
        return true;
    if (const int signal = std::atoi(setting("ODDS_SHIM_SIGNAL")); signal != 0) {
        raise(signal);
        return true;
    }
    errno = std::atoi(setting("ODDS_SHIM_ERRNO"));
    return false;
}

template <class Function> Function next(const char* name) { return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name)); }

__attribute__((destructor)) void writeCounts()
{
    const char* name = setting("ODDS_SHIM_COUNTS");
    if (*name == '\0')
        return;
    if (FILE* file = std::fopen(name, "w")) {
        for (int call = 0; call < Calls; ++call)
            std::fprintf(file, "%s %d\n", callNames[call], counts[call]);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (counted(descriptor) && !proceed(Write))
        return -1;
    return real(descriptor, data, size);
}

int fsync(int descriptor)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (counted(descriptor) && !proceed(Fsync))
        return -1;
    return real(descriptor);
}

int fdatasync(int descriptor)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    if (counted(descriptor) && !proceed(Fsync))
        return -1;
    return real(descriptor);
}

// As a failed close of Linux does, the descriptor is closed all the same.
int close(int descriptor)
{
    static const auto real = next<int (*)(int)>("close");
    if (counted(descriptor) && !proceed(Close)) {
        const int error = errno;
        real(descriptor);
        errno = error;
        return -1;
    }
    return real(descriptor);
}

int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (!proceed(Rename))
        return -1;
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    if (!proceed(Rename))
        return -1;
    return real(fromFolder, from, toFolder, to);
}

} // extern "C"
