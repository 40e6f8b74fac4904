// SPDX-License-Identifier: MIT
// Keeps, across runs, which faces the player's fonts fall back to. Finding
// them means sorting every installed face, and that cost grows with the
// fonts installed; the answer changes only when fontconfig's own would.
//
// The list ($XDG_CACHE_HOME/quorvexr/fallback-faces, a PrivateCacheFile)
// starts with what the answer depends on: fontconfig's version, what the
// sorted pattern takes from the environment (every default language, the
// desktop's name, and fontconfig's defaults with the program's name), and
// the configuration files and font folders with what stat says of each
// (fontconfig's own caches go stale on the same changes). Then come the
// faces, each by its place in its folder's fontconfig cache, its index and
// its file, and a last line with the number of faces and a checksum of
// every byte above it. A list that does not match in every line is not
// used, and the faces are found again.
#pragma once

#include <fontconfig/fontconfig.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "private_cache_file.h"

namespace quorvexr {

class FallbackFacesCache {
public:
    // The state of `config`, read before its faces are gathered. Without a
    // place to keep the list, nothing is kept.
    explicit FallbackFacesCache(FcConfig* config);

    // The faces kept by an earlier run, in their order, as references to
    // the patterns of fontconfig's caches; none when the file is missing,
    // stale, or names a face its folder's cache no longer holds.
    std::optional<std::vector<FcPattern*>> read() const;

    // Keeps `faces`, found once the configuration's faces are gathered;
    // does nothing when one of them cannot be named by its folder's cache.
    void write(const std::vector<FcPattern*>& faces) const;

    // `body`, a list's lines but its last, with the last line that proves
    // it whole: "end", the number of face lines and the checksum.
    static std::string sealed(std::string body);

private:
    FcConfig* config_;
    PrivateCacheFile file_;
    std::string key_; // empty: nothing is kept
    std::set<std::string> configuredFolders_;
};

} // namespace quorvexr
