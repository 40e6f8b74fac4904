// SPDX-License-Identifier: MIT
#include "file_writer.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace quorvexr::odds {

namespace {

// The C library's own calls on Windows, which set errno as POSIX's do.
#ifdef _WIN32
int openFile(const std::filesystem::path& path, int flags, unsigned permissions)
{
    int descriptor = -1;
    // Only the owner's write bit counts here: 0666 gives a file that can be written, 0444 a
    // read-only one.
    const int mode = (permissions & 0200) != 0 ? _S_IREAD | _S_IWRITE : _S_IREAD;
    errno = _wsopen_s(&descriptor, path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, mode);
    return descriptor;
}
constexpr int writeOnly = _O_WRONLY, create = _O_CREAT, exclusive = _O_EXCL, truncate = _O_TRUNC;
long writeFile(int descriptor, const char* data, std::size_t size)
{
    // The count is capped at 1 << 30 so that it fits the call's unsigned parameter and its int
    // result; writeOut loops for the rest.
    return _write(descriptor, data, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
}
int emptyFile(int descriptor) { return _chsize_s(descriptor, 0) == 0 ? 0 : -1; }
int flushToDisk(int descriptor) { return _commit(descriptor); }
int closeFile(int descriptor) { return _close(descriptor); }
long readFile(int descriptor, long long offset, char* data, std::size_t size)
{
    // Unlike pread, this moves the descriptor's own position.
    if (_lseeki64(descriptor, offset, SEEK_SET) < 0)
        return -1;
    return _read(descriptor, data, static_cast<unsigned>(std::min<std::size_t>(size, 1 << 30)));
}
constexpr int unnamed = -1; // none: no caller asks for one on Windows
bool isOnADisk(int descriptor)
{
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) == FILE_TYPE_DISK;
}
#else
int openFile(const std::filesystem::path& path, int flags, unsigned permissions)
{
    return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(permissions));
}
constexpr int writeOnly = O_WRONLY, create = O_CREAT, exclusive = O_EXCL, truncate = O_TRUNC;
long writeFile(int descriptor, const char* data, std::size_t size) { return ::write(descriptor, data, size); }
int emptyFile(int descriptor) { return ::ftruncate(descriptor, 0); }
int flushToDisk(int descriptor) { return ::fsync(descriptor); }
int closeFile(int descriptor) { return ::close(descriptor); }
long readFile(int descriptor, long long offset, char* data, std::size_t size)
{
    return ::pread(descriptor, data, size, static_cast<off_t>(offset));
}
// Opened for reading too, because copyTo reads the bytes back through the same descriptor.
constexpr int unnamed = O_TMPFILE | O_RDWR;
bool isOnADisk(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}
#endif

} // namespace

FileWriter::~FileWriter() { close(); }

void FileWriter::close()
{
    // The descriptor is forgotten as it is closed, so a second close, or the destructor after
    // finish, does nothing.
    if (descriptor_ >= 0)
        closeFile(std::exchange(descriptor_, -1));
}

bool FileWriter::open(const std::filesystem::path& path, Mode mode, unsigned permissions)
{
    const int flags = mode == Mode::CreateNew     ? writeOnly | create | exclusive
                      : mode == Mode::InPlace     ? writeOnly
                      : mode == Mode::MadeInPlace ? writeOnly | create
                      : mode == Mode::Unnamed     ? unnamed
                                                  : writeOnly | create | truncate;
    // A file still open from before is closed without its buffered bytes, and its error is
    // forgotten.
    close();
    error_ = 0;
    changed_ = false;
    errno = 0;
    // Where unnamed files do not exist the flags are -1, and the open fails with ENOTSUP without
    // asking the system.
    descriptor_ = flags == -1 ? (errno = ENOTSUP, -1) : openFile(path, flags, permissions);
    if (descriptor_ < 0)
        return failed(errno);
    mode_ = mode;
    // What is written without a name needs no flush: it is copied elsewhere.
    onADisk_ = mode != Mode::Unnamed && isOnADisk(descriptor_);
    // The other modes may create or empty the file by opening it, so they count as a change from
    // here on; InPlace counts only from startReplacing.
    changed_ = mode != Mode::InPlace && mode != Mode::Unnamed;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

bool FileWriter::failed(int error)
{
    // A call can fail without setting errno, such as a write that takes 0 bytes; EIO then stands
    // in, so that error_ is never 0 after a failure.
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
    return false;
}

bool FileWriter::writeOut()
{
    // After a failure nothing more is written, so no later bytes can follow a gap.
    if (error_ != 0)
        return false;
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // The buffer counts as empty from here, even if the write fails; data and left still mark the
    // bytes to go.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (left > 0 && !startReplacing())
        return false;
    while (left > 0) {
        errno = 0;
        const long written = writeFile(descriptor_, data, left);
        // Interrupted by a signal before any byte was taken, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failed(errno);
        // A write may be short: of 65536 bytes with 40000 taken, the loop goes on with the last
        // 25536.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A file written in place stays whole until the first bytes of the new one
// are written, and is emptied then.
bool FileWriter::startReplacing()
{
    if (mode_ != Mode::InPlace || changed_)
        return true;
    // Set before the file is emptied, so a failed attempt counts as a change too, and no later
    // call empties the file again over bytes already written.
    changed_ = true;
    errno = 0;
    return emptyFile(descriptor_) == 0 || failed(errno);
}

FileWriter::int_type FileWriter::overflow(int_type c)
{
    if (!writeOut())
        return traits_type::eof();
    // writeOut has left the buffer empty, so there is room for c; an eof asks only for the write.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FileWriter::sync() { return writeOut() ? 0 : -1; }

bool FileWriter::copyTo(FileWriter& target)
{
    // The loop reads from the file and not from the buffer, so the buffered bytes must get there
    // first.
    if (!writeOut())
        return false;
    std::array<char, 1 << 16> data{};
    for (long long offset = 0;;) {
        errno = 0;
        const long size = readFile(descriptor_, offset, data.data(), data.size());
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0)
            return failed(errno);
        if (size == 0)
            return true;
        target.sputn(data.data(), size);
        // A failed write shows in the target's error and not in this one's. The last bytes may
        // still be in the target's buffer on return, until its own sync or finish.
        if (target.error() != 0)
            return false;
        offset += size;
    }
}

bool FileWriter::finish()
{
    // If open failed, its error is already kept and EBADF does not replace it.
    if (descriptor_ < 0)
        return failed(EBADF);
    if (writeOut())
        startReplacing(); // by a file of no bytes, if none were written
    // Else a crash soon after could leave the new name on an empty file.
    errno = 0;
    // Skipped for devices and pipes, which cannot be flushed to a disk, and after a failure, when
    // the contents are incomplete anyway.
    if (error_ == 0 && onADisk_ && flushToDisk(descriptor_) != 0)
        failed(errno);
    errno = 0;
    // Closed even after a failure, so the descriptor does not leak; close can itself report an
    // error, which counts if it is the first.
    if (closeFile(std::exchange(descriptor_, -1)) != 0)
        failed(errno);
    return error_ == 0;
}

} // namespace quorvexr::odds
