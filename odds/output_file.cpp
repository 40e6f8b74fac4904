// SPDX-License-Identifier: MIT
#include "output_file.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
#endif

#include "program_arguments.h"
#include "system_failure.h"

namespace quorvexr::odds {

namespace fs = std::filesystem;

namespace {

// A name beside `place` for the file while it is written: "spins.txt.3f9a1c07.part".
fs::path nameBeside(const fs::path& place)
{
    static std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    fs::path name = place;
    name += suffix;
    return name;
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

// In a folder with the sticky bit (/tmp), only the file's owner, the
// folder's owner and root may rename over a file.
bool mayBeReplaced([[maybe_unused]] const fs::path& file)
{
#ifdef _WIN32
    return true;
#else
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    struct stat fileStatus {}, folderStatus {};
    if (::stat(file.c_str(), &fileStatus) != 0 || ::stat(folder.c_str(), &folderStatus) != 0)
        return true;
    const uid_t user = ::geteuid();
    return (folderStatus.st_mode & S_ISVTX) == 0 || user == 0 || fileStatus.st_uid == user
           || folderStatus.st_uid == user;
#endif
}

// The temporary names of the export and the chart, as the system calls them.
using SystemName = const fs::path::value_type*;
std::atomic<SystemName> pendingFiles[2];
std::atomic<bool> interrupted = false;

#ifndef _WIN32
// A run ended by a signal (Ctrl-C, a closed pipe, a hang-up) runs no
// destructor: the signal's handler removes the temporary files, then ends
// the program as the signal would have. A signal the program was started
// ignoring stays ignored.
extern "C" void removePendingFilesAndEnd(int signal)
{
    for (const std::atomic<SystemName>& name : pendingFiles)
        if (SystemName path = name.load())
            ::unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForTheEnd()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
            std::signal(signal, removePendingFilesAndEnd);
    }
}
#else
bool anyPendingFile()
{
    for (const std::atomic<SystemName>& name : pendingFiles)
        if (name.load() != nullptr)
            return true;
    return false;
}

// Windows calls this on a thread of its own on Ctrl-C, Ctrl-Break and the
// console's closing. It asks the run's loop to stop, whose unwinding removes
// the temporary files (an open file cannot be removed from here), waits for
// that (less than the 5 s that closing the console leaves), and ends the
// program as Ctrl-C does, as main does too once the run has stopped.
BOOL WINAPI stopOnConsoleEvent(DWORD)
{
    if (!anyPendingFile())
        return FALSE; // to Windows' own handler, which ends the program
    interrupted = true;
    for (int waited = 0; waited < 3000 && anyPendingFile(); waited += 10)
        Sleep(10);
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

void watchForTheEnd() { SetConsoleCtrlHandler(stopOnConsoleEvent, TRUE); }
#endif

void removeOnTheEnd(const fs::path& temporary)
{
    static const bool watching = (watchForTheEnd(), true);
    (void)watching;
    for (std::atomic<SystemName>& name : pendingFiles) {
        SystemName none = nullptr;
        if (name.compare_exchange_strong(none, temporary.c_str()))
            return;
    }
}

void keepOnTheEnd(const fs::path& temporary)
{
    for (std::atomic<SystemName>& name : pendingFiles) {
        SystemName mine = temporary.c_str();
        name.compare_exchange_strong(mine, nullptr);
    }
}

std::error_code systemError(int error) { return {error, std::generic_category()}; }

} // namespace

OutputFile::OutputFile(std::string name)
    : name_(std::move(name))
{
    const fs::path path = filePath(name_);
    std::error_code unknown;
    const fs::file_status status = fs::status(path, unknown); // through links
    // A device, a pipe or a folder is opened (or refused) as it is, and so is
    // a link to nothing yet, which the file is made at.
    if ((fs::exists(status) && !fs::is_regular_file(status))
        || (!fs::exists(status) && fs::is_symlink(fs::symlink_status(path, unknown))) || namesADevice(path)) {
        if (!file_.open(path, FileWriter::Mode::AsItIs))
            fail(systemError(file_.error()));
        return;
    }
    existed_ = fs::exists(status);
    place_ = existed_ ? fs::canonical(path, unknown) : path;
    if (unknown)
        place_ = path;
    if (existed_) {
        if (!mayBeReplaced(place_)) {
            openInPlace();
            return;
        }
        // A file the user may not write to is refused, as writing it directly would be.
        FileWriter probe;
        if (!probe.open(place_, FileWriter::Mode::InPlace))
            fail(systemError(probe.error()));
    }
    for (;;) {
        // Named before it is made, so that no signal finds it unnamed.
        temporary_ = nameBeside(place_);
        removeOnTheEnd(temporary_);
        // Unreadable to others until it has the old file's permissions.
        if (file_.open(temporary_, FileWriter::Mode::CreateNew, existed_ ? 0600 : 0666))
            break;
        keepOnTheEnd(temporary_);
        temporary_.clear();
        if (file_.error() == EEXIST)
            continue;
        // Where nothing can be made beside it (a folder the user may not
        // write to), a file the user may write to is written in place.
        if (existed_ && (file_.error() == EACCES || file_.error() == EPERM)) {
            openInPlace();
            return;
        }
        fail(systemError(file_.error()));
    }
    if (existed_)
        fs::permissions(temporary_, status.permissions(), unknown);
}

void OutputFile::openInPlace()
{
    if (!file_.open(place_, FileWriter::Mode::InPlace))
        fail(systemError(file_.error()));
}

OutputFile::~OutputFile()
{
    if (temporary_.empty())
        return;
    file_.close();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    keepOnTheEnd(temporary_);
}

void OutputFile::fail(std::error_code reason) const
{
    // Written under a temporary name, or not yet written at all, the file is
    // as it was; written in place, it is so until its first bytes are.
    std::string aftermath;
    if (!place_.empty())
        aftermath = !temporary_.empty() || !file_.changedTheFile()
                        ? (existed_ ? " (the file is left as it was)" : " (no file was made)")
                        : " (the file is now incomplete)";
    throw WriteFailure(reason, "cannot write " + name_, aftermath);
}

void OutputFile::checkWritten() const
{
    if (file_.error() != 0 || !stream_)
        fail(systemError(file_.error() != 0 ? file_.error() : EIO));
}

void OutputFile::commit()
{
    stream_.flush();
    if (!file_.finish())
        fail(systemError(file_.error()));
    if (temporary_.empty())
        return;
    std::error_code failed;
    fs::rename(temporary_, place_, failed);
    if (failed)
        fail(failed);
    keepOnTheEnd(temporary_);
    temporary_.clear();
}

void OutputFile::stopIfInterrupted()
{
    if (interrupted)
        throw Interrupted{};
}

} // namespace quorvexr::odds
