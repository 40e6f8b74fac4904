// SPDX-License-Identifier: MIT
#include "output_file.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "program_arguments.h"
#include "system_failure.h"

namespace quorvexr::odds {

namespace fs = std::filesystem;

namespace {

// A name beside `place` for the file while it is written:
// "spins.txt.3f9a1c07.part", no longer than the longest name a file system
// takes (255 bytes, or UTF-16 units on Windows): the name it keeps is cut
// short at the start of a character where the two would be longer.
fs::path nameBeside(const fs::path& place)
{
    static std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    const fs::path::string_type ending = fs::path(suffix).native();
    constexpr std::size_t longest = 255;
    fs::path::string_type name = place.filename().native();
    if (name.size() + ending.size() > longest) {
        std::size_t keep = longest - ending.size();
        // A UTF-8 byte that continues a character, or the second half of a UTF-16 pair.
        const auto continues = [](auto unit) {
            const auto value = static_cast<std::make_unsigned_t<decltype(unit)>>(unit);
            return sizeof unit == 1 ? (value & 0xC0) == 0x80 : value >= 0xDC00 && value <= 0xDFFF;
        };
        while (keep > 0 && continues(name[keep]))
            --keep;
        name.resize(keep);
    }
    return place.parent_path() / (name + ending);
}

#ifdef _WIN32
// Windows' own names for devices (NUL, CON) and pipes name no file on a
// disk, and the file system calls them nothing at all.
bool namesADevice(const fs::path& path)
{
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool device = GetFileType(handle) != FILE_TYPE_DISK;
    CloseHandle(handle);
    return device;
}
#endif

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

#ifndef _WIN32
// In a folder with the sticky bit (/tmp), only the file's owner, the
// folder's owner and root may rename over a file.
bool mayBeReplaced(const fs::path& file, const struct stat& fileStatus)
{
    struct stat folderStatus {};
    if (::stat(folderOf(file).c_str(), &folderStatus) != 0)
        return true;
    const uid_t user = ::geteuid();
    return (folderStatus.st_mode & S_ISVTX) == 0 || user == 0 || fileStatus.st_uid == user
           || folderStatus.st_uid == user;
}

// After a rename, so that a power cut cannot lose the new name. Where the
// folder cannot be flushed, the file is in its place all the same.
void flushFolder(const fs::path& file)
{
    const int folder = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}
#endif

// The temporary names of the export and the chart, as the system calls them.
using SystemName = const fs::path::value_type*;
std::atomic<SystemName> pendingFiles[2];

// Where the run is: a request to end it is taken while it runs, and held
// once its files take their places, as if it came once the run was over.
enum RunState { Running, EndRequested, Committing };
std::atomic<int> runState = Running;

#ifndef _WIN32
// Every signal whose default action ends the program; a signal the program
// was started ignoring, or handling, stays so.
std::vector<int> endingSignals()
{
    std::vector<int> ending{SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
                            SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
#ifdef SIGSTKFLT
    ending.push_back(SIGSTKFLT);
#endif
#ifdef SIGIO
    ending.push_back(SIGIO);
#endif
#if defined(SIGPWR) && SIGPWR != SIGIO
    ending.push_back(SIGPWR);
#endif
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        ending.push_back(signal);
#endif
    return ending;
}

// A run ended by a signal runs no destructor: the signal's handler removes
// the temporary files, then ends the program as the signal would have.
// While the files take their places the signal is held (dropped, as the run
// ends with them), but for a fault of the program itself, which cannot go on.
extern "C" void removePendingFilesAndEnd(int signal, siginfo_t* info, void*)
{
    const bool fault = info != nullptr && info->si_code > 0
                       && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL
                           || signal == SIGTRAP || signal == SIGSYS);
    if (runState.load() == Committing && !fault)
        return;
    for (const std::atomic<SystemName>& name : pendingFiles)
        if (SystemName path = name.load())
            ::unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchForTheEnd()
{
    for (const int signal : endingSignals()) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction handler {};
        handler.sa_sigaction = removePendingFilesAndEnd;
        handler.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&handler.sa_mask);
        sigaction(signal, &handler, nullptr);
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
// console's closing. It asks the run to stop at its next step, whose
// unwinding removes the temporary files (an open file cannot be removed
// from here), waits for that, and ends the program as Ctrl-C does, as main
// does too once the run has stopped. Closing the console leaves 5 s for
// it; Ctrl-C waits as long as a step takes (drawing a large chart). Once
// the files take their places, the request is held.
BOOL WINAPI stopOnConsoleEvent(DWORD event)
{
    // Held while the files take their places; asked once already, awaited.
    int running = Running;
    if (!runState.compare_exchange_strong(running, EndRequested))
        return TRUE;
    if (!anyPendingFile())
        return FALSE; // to Windows' own handler, which ends the program
    const bool limited = event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT;
    for (int waited = 0; anyPendingFile() && (!limited || waited < 3000); waited += 10)
        Sleep(10);
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

void watchForTheEnd() { SetConsoleCtrlHandler(stopOnConsoleEvent, TRUE); }
#endif

void removeOnTheEnd(const fs::path& temporary)
{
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

OutputFile::OutputFile(std::string name, std::ostream& standardOutput, std::ostream& standardError)
    : name_(std::move(name))
{
    static const bool watching = (watchForTheEnd(), true);
    (void)watching;
    runState = Running; // a run begins
    if (name_ == "-") {
        stream_ = &standardOutput;
        return;
    }
    const fs::path path = filePath(name_);
#ifdef _WIN32
    (void)standardError;
    std::error_code unknown;
    const fs::file_status status = fs::status(path, unknown);
    if (fs::is_directory(status)) {
        place_ = path, existed_ = true;
        fail(systemError(EISDIR));
    }
    // A device or a pipe is written as it is.
    if ((fs::exists(status) && !fs::is_regular_file(status)) || namesADevice(path)) {
        if (!file_.open(path, FileWriter::Mode::AsItIs))
            fail(systemError(file_.error()));
        return;
    }
    openToReplace(fs::exists(status));
#else
    // Followed through links as the kernel follows them: the tool never
    // resolves a name itself.
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists) {
        // Any name of standard output or error is that stream.
        for (const int descriptor : {1, 2}) {
            struct stat standard {};
            if (::fstat(descriptor, &standard) == 0 && standard.st_dev == status.st_dev
                && standard.st_ino == status.st_ino) {
                stream_ = descriptor == 1 ? &standardOutput : &standardError;
                return;
            }
        }
        if (S_ISDIR(status.st_mode)) {
            place_ = path, existed_ = true;
            fail(systemError(EISDIR));
        }
        // A device or a pipe is written as it is.
        if (!S_ISREG(status.st_mode)) {
            if (!file_.open(path, FileWriter::Mode::AsItIs))
                fail(systemError(file_.error()));
            return;
        }
    }
    struct stat linkStatus {};
    const bool link = ::lstat(path.c_str(), &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode);
    place_ = path;
    if (link || (exists && (status.st_nlink > 1 || !mayBeReplaced(path, status))))
        openInPlace(exists);
    else
        openToReplace(exists);
#endif
}

void OutputFile::openToReplace(bool existed)
{
    kind_ = Kind::Replaced;
    existed_ = existed;
    std::error_code unknown;
    place_ = filePath(name_);
#ifndef _WIN32
    // Named from the root, as the folder it is flushed in. (Windows' long
    // names are so already, in a form that its absolute() would undo.)
    place_ = fs::absolute(place_, unknown);
    if (unknown)
        place_ = filePath(name_);
#endif
    if (existed_) {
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
            openInPlace(true);
            return;
        }
        fail(systemError(file_.error()));
    }
    if (!existed_)
        return;
    // The old file's owner and group where the process may give them
    // (root may), then its permissions.
#ifndef _WIN32
    struct stat old {};
    if (::stat(place_.c_str(), &old) == 0) {
        // A user who is not root may give a file only a group of their own;
        // elsewhere the file is theirs, as any file they make.
        if (::chown(temporary_.c_str(), old.st_uid, old.st_gid) != 0
            && ::chown(temporary_.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
        }
        ::chmod(temporary_.c_str(), old.st_mode & 07777);
    }
#else
    fs::permissions(temporary_, fs::status(place_, unknown).permissions(), unknown);
#endif
}

void OutputFile::openInPlace(bool existed)
{
    kind_ = Kind::InPlace;
    existed_ = existed;
    place_ = filePath(name_);
    // Opened now, so that a file that cannot be written stops the run
    // before it starts; through a link to nothing, made only once complete.
    if (existed_ && !target_.open(place_, FileWriter::Mode::InPlace))
        fail(systemError(target_.error()));
#ifndef _WIN32
    // Written first where the system keeps temporary files, else beside
    // the file: without a name, nothing of it outlives the run.
    std::error_code unknown;
    const fs::path system = fs::temp_directory_path(unknown);
    for (const fs::path& folder : {system, folderOf(place_)})
        if (!folder.empty() && file_.open(folder, FileWriter::Mode::Unnamed, 0600))
            return;
    fail(systemError(file_.error()));
#else
    // Windows has no file without a name: the file is written in place,
    // and is as it was until its first bytes are written.
    target_.close();
    if (!file_.open(place_, FileWriter::Mode::InPlace))
        fail(systemError(file_.error()));
#endif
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

void OutputFile::fail(std::error_code reason, const std::string& alreadyWritten) const
{
    // Written under a temporary name, or without a name, or not yet
    // written at all, the file is as it was; written in place, it is so
    // until its first bytes are.
    std::string aftermath;
    if (!place_.empty()) {
        const bool changed = kind_ == Kind::InPlace && (target_.changedTheFile() || file_.changedTheFile());
        aftermath = changed    ? "the file is now incomplete"
                    : existed_ ? "the file is left as it was"
                               : "no file was made";
    }
    aftermath += alreadyWritten;
    if (aftermath.starts_with("; "))
        aftermath.erase(0, 2);
    throw WriteFailure(reason, "cannot write " + name_, aftermath.empty() ? "" : " (" + aftermath + ")");
}

void OutputFile::checkWritten() const
{
    if (stream_ != &own_) {
        if (!*stream_)
            fail(systemError(errno != 0 ? errno : EIO));
        return;
    }
    if (file_.error() != 0 || !own_)
        fail(systemError(file_.error() != 0 ? file_.error() : EIO));
}

void OutputFile::complete()
{
    errno = 0;
    stream_->flush();
    checkWritten();
    // What is written in place is finished as it is copied.
    if (kind_ == Kind::InPlace || !file_.isOpen())
        return;
    if (!file_.finish())
        fail(systemError(file_.error()));
}

void OutputFile::commit(const std::string& alreadyWritten)
{
    switch (kind_) {
    case Kind::Stream:
        return;
    case Kind::Replaced: {
        std::error_code failed;
        fs::rename(temporary_, place_, failed);
        if (failed)
            fail(failed, alreadyWritten);
        keepOnTheEnd(temporary_);
        temporary_.clear();
#ifndef _WIN32
        flushFolder(place_);
#endif
        return;
    }
    case Kind::InPlace:
        break;
    }
#ifndef _WIN32
    if (!target_.isOpen() && !target_.open(place_, FileWriter::Mode::MadeInPlace))
        fail(systemError(target_.error()), alreadyWritten);
    if (!file_.copyTo(target_) || !target_.finish())
        fail(systemError(target_.error() != 0 ? target_.error() : file_.error()), alreadyWritten);
    file_.close();
#else
    if (!file_.finish())
        fail(systemError(file_.error()), alreadyWritten);
#endif
}

void OutputFile::commitAll(std::span<OutputFile* const> files)
{
    int state = runState.load();
    do {
        if (state == EndRequested)
            throw Interrupted{};
    } while (!runState.compare_exchange_weak(state, Committing));
    std::string written;
    for (OutputFile* file : files) {
        file->commit(written);
        if (file->kind_ != Kind::Stream)
            written += "; " + file->name_ + " is written";
    }
}

void OutputFile::stopIfInterrupted()
{
    if (runState == EndRequested)
        throw Interrupted{};
}

bool OutputFile::sameFile(const std::string& one, const std::string& other)
{
    const fs::path first = filePath(one), second = filePath(other);
    std::error_code unknown;
    if (fs::exists(first, unknown) && fs::exists(second, unknown))
        return fs::equivalent(first, second, unknown);
    // Not made yet: the same name in the same folder.
    return first.filename() == second.filename() && fs::equivalent(folderOf(first), folderOf(second), unknown);
}

} // namespace quorvexr::odds
