// SPDX-License-Identifier: MIT
// The program's own cache file, read and written through a handle on its
// folder, so that neither a link at the file's place nor one at the
// folder's leads anywhere else.
#include "private_cache_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvexr {
namespace {

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, and says whether every write reached the file.
    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool absolute(const char* path) { return path && path[0] == '/'; }

// Makes `path` and every folder missing above it, each 0700, as the XDG
// rules ask of the cache folder.
bool makeFolders(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const std::size_t slash = path.find_last_of('/');
    if (slash == 0 || slash == std::string::npos || !makeFolders(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The folder itself, not where a link at its place leads.
int openFolder(const std::string& folder)
{
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

PrivateCacheFile::PrivateCacheFile(std::string folder, std::string name)
    : folder_(std::move(folder))
    , name_(std::move(name))
{
}

std::string PrivateCacheFile::userCacheFolder()
{
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME"); absolute(cacheHome))
        return cacheHome;
    if (const char* home = std::getenv("HOME"); absolute(home))
        return std::string(home) + "/.cache";
    return {};
}

std::optional<std::string> PrivateCacheFile::read(std::size_t largest) const
{
    if (folder_.empty())
        return {};
    const Descriptor folder(openFolder(folder_));
    if (folder.get() < 0)
        return {};
    // O_NONBLOCK: a FIFO or a device opens at once, and is then refused.
    const Descriptor file(::openat(folder.get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0
        || static_cast<std::size_t>(st.st_size) > largest)
        return {};
    // Read to one byte past its size: the file may grow meanwhile.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    if (size > static_cast<std::size_t>(st.st_size))
        return {};
    bytes.resize(size);
    return bytes;
}

bool PrivateCacheFile::write(std::string_view bytes) const
{
    if (folder_.empty() || !makeFolders(folder_))
        return false;
    const Descriptor folder(openFolder(folder_));
    if (folder.get() < 0)
        return false;
    // A name of its own for each writer: two starts at once each rename a
    // whole file, and the last one stays.
    unsigned char random[8];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return false;
    std::string temporary = name_ + '.';
    for (const unsigned char byte : random) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        temporary += hex;
    }
    Descriptor file(
        ::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0)
        return false;
    // No fsync: a file cut short by a crash is refused by its reader.
    const bool written = writeAll(file.get(), bytes) && file.close()
                         && ::renameat(folder.get(), temporary.c_str(), folder.get(), name_.c_str()) == 0;
    if (!written)
        ::unlinkat(folder.get(), temporary.c_str(), 0);
    return written;
}

} // namespace quorvexr
