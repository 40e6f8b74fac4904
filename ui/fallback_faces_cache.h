// SPDX-License-Identifier: MIT
// Keeps, across runs, which faces the player's fonts fall back to. Finding
// them means sorting every installed face, and that cost grows with the
// fonts installed; the answer changes only when fontconfig's own would.
//
// The file ($XDG_CACHE_HOME/quorvexr/fallback-faces) starts with what the
// answer depends on: fontconfig's version, the languages and the
// program's name that fontconfig's default pattern takes, the list of configuration files and font folders
// with what stat says of each (fontconfig's own caches go stale on the same
// changes). Then come the faces, each by its place in its folder's
// fontconfig cache, its file and its index. A file that does not match in
// every line is not used; any that cannot be written is no file at all.
#pragma once

#include <fontconfig/fontconfig.h>

#include <QString>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvexr {

class FallbackFacesCache {
public:
    // The state of `config`, read before its faces are gathered. Without a
    // place to keep the file, nothing is kept.
    explicit FallbackFacesCache(FcConfig* config);

    // The faces kept by an earlier run, in their order, as references to
    // the patterns of fontconfig's caches; none when the file is missing,
    // stale, or names a face its folder's cache no longer holds.
    std::optional<std::vector<FcPattern*>> read() const;

    // Keeps `faces`, found once the configuration's faces are gathered;
    // does nothing when one of them cannot be named by its folder's cache.
    void write(const std::vector<FcPattern*>& faces) const;

private:
    FcConfig* config_;
    QString path_;
    std::string key_; // empty: nothing is kept
    std::set<std::string> configuredFolders_;
};

} // namespace quorvexr
