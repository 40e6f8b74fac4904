// SPDX-License-Identifier: MIT
// A file the program keeps for itself in a cache folder of its own, which
// it may lose at any time and must never trust. Whatever lies at the
// file's place (a link, a FIFO, a device, a folder, a file of any size or
// contents) neither stops the program nor is written through: the file is
// read only where it is a regular file of bounded size, and written as a
// new file in the same folder renamed over the place, so that nothing
// outside the folder is ever replaced.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvexr {

class PrivateCacheFile {
public:
    // The file `name` in the folder `folder` (an absolute path) of the
    // user's cache folder. An empty folder: nothing is read or kept.
    PrivateCacheFile(std::string folder, std::string name);

    // Where the user's caches go, by the XDG base directory rules:
    // $XDG_CACHE_HOME where it is an absolute path, else $HOME/.cache;
    // empty where neither is an absolute path.
    static std::string userCacheFolder();

    // The file's bytes, where the place holds a regular file of at most
    // `largest` bytes and no link leads to it or to the folder; else none.
    // Never blocks on what lies there.
    std::optional<std::string> read(std::size_t largest) const;

    // Puts `bytes` at the place: a new file (0600) in the folder, made
    // 0700 with whatever of the cache folder is missing, renamed over the
    // place once every byte is written. False, with nothing left behind,
    // where that cannot be done.
    bool write(std::string_view bytes) const;

private:
    std::string folder_;
    std::string name_;
};

} // namespace quorvexr
