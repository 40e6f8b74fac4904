// SPDX-License-Identifier: MIT
#include "output_file.h"

#include <cstdio>
#include <random>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <atomic>
#include <csignal>

#include <unistd.h>
#endif

#include "program_arguments.h"
#include "system_failure.h"

namespace quorvexr::odds {

namespace fs = std::filesystem;

namespace {

// A name beside `place` that nothing uses yet: "spins.txt.3f9a1c07.part".
fs::path unusedNameBeside(const fs::path& place)
{
    std::random_device random;
    for (;;) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
        fs::path name = place;
        name += suffix;
        std::error_code unknown;
        if (!fs::exists(fs::symlink_status(name, unknown)))
            return name;
    }
}

// Windows' own names for devices (NUL, CON) and pipes name no file on a
// disk, and the file system calls them nothing at all. Elsewhere the file
// system says what they are.
bool namesADevice([[maybe_unused]] const fs::path& path)
{
#ifdef _WIN32
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool device = GetFileType(handle) != FILE_TYPE_DISK;
    CloseHandle(handle);
    return device;
#else
    return false;
#endif
}

#ifndef _WIN32
// A run ended by a signal (Ctrl-C, a closed pipe, a hang-up) runs no
// destructor: the signal's handler removes the temporary files, then ends
// the program as the signal would have. A signal the program was started
// ignoring stays ignored.
std::atomic<const char*> pendingFiles[2]; // the export and the chart

extern "C" void removePendingFilesAndEnd(int signal)
{
    for (const std::atomic<const char*>& name : pendingFiles)
        if (const char* path = name.load())
            ::unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void removeOnSignals(const fs::path& temporary)
{
    static const bool installed = [] {
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            struct sigaction old {};
            if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
                std::signal(signal, removePendingFilesAndEnd);
        }
        return true;
    }();
    (void)installed;
    for (std::atomic<const char*>& name : pendingFiles) {
        const char* none = nullptr;
        if (name.compare_exchange_strong(none, temporary.c_str()))
            return;
    }
}

void keepOnSignals(const fs::path& temporary)
{
    for (std::atomic<const char*>& name : pendingFiles) {
        const char* mine = temporary.c_str();
        name.compare_exchange_strong(mine, nullptr);
    }
}
#else
// Windows ends a program on Ctrl-C from another thread, while the file is
// open and so cannot be removed.
void removeOnSignals(const fs::path&) {}
void keepOnSignals(const fs::path&) {}
#endif

} // namespace

OutputFile::OutputFile(std::string name)
    : name_(std::move(name))
{
    const fs::path path = filePath(name_);
    std::error_code unknown;
    const fs::file_status status = fs::status(path, unknown); // through links
    const bool exists = fs::exists(status);
    // A device, a pipe or a folder is opened (or refused) as it is, and so is
    // a link to nothing yet, which the file is made at.
    if ((exists && !fs::is_regular_file(status)) || (!exists && fs::is_symlink(fs::symlink_status(path, unknown)))
        || namesADevice(path)) {
        errno = 0;
        file_.open(path, std::ios::binary);
        checkWritten();
        return;
    }
    place_ = exists ? fs::canonical(path, unknown) : path;
    if (unknown)
        place_ = path;
    if (exists) {
        // A file the user may not write to is refused, as writing it directly would be.
        errno = 0;
        if (!std::ofstream(place_, std::ios::binary | std::ios::app))
            throw systemFailure<WriteFailure>("cannot write " + name_);
    }
    temporary_ = unusedNameBeside(place_);
    // Named before it is made, so that no signal finds it unnamed.
    removeOnSignals(temporary_);
    errno = 0;
    file_.open(temporary_, std::ios::binary);
    if (file_) {
        // The new file keeps the old one's permissions.
        if (exists)
            fs::permissions(temporary_, status.permissions(), unknown);
        return;
    }
    const int reason = errno;
    keepOnSignals(temporary_);
    temporary_.clear();
    // Where nothing can be made beside it (a folder the user may not write
    // to), a file the user may write to is written directly.
    if (!exists)
        throw systemFailure<WriteFailure>("cannot write " + name_, reason);
    file_.clear();
    errno = 0;
    file_.open(place_, std::ios::binary);
    checkWritten();
}

OutputFile::~OutputFile()
{
    if (temporary_.empty())
        return;
    file_.close();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    keepOnSignals(temporary_);
}

void OutputFile::checkWritten() const { odds::checkWritten(file_, name_); }

void OutputFile::commit()
{
    errno = 0;
    file_.close();
    checkWritten();
    if (temporary_.empty())
        return;
    std::error_code failed;
    fs::rename(temporary_, place_, failed);
    if (failed && !copyInPlace())
        throw WriteFailure(failed, "cannot write " + name_);
    keepOnSignals(temporary_);
    temporary_.clear();
}

// Where the file may be written but not replaced (another user's file in a
// shared folder such as /tmp, whose sticky bit forbids that), the complete
// file is copied into it instead. The temporary file goes either way.
bool OutputFile::copyInPlace()
{
    std::ifstream complete(temporary_, std::ios::binary);
    std::ofstream in_place(place_, std::ios::binary);
    const bool copied = complete && in_place && (in_place << complete.rdbuf()) && in_place.flush();
    complete.close();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    return copied;
}

} // namespace quorvexr::odds
