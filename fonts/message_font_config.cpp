// SPDX-License-Identifier: MIT
// The process's font configuration: the player's own, read before Qt
// starts, holding only the message's faces and the faces it falls back to.
#include "message_font_config.h"

#ifdef QUORVEXR_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "fallback_faces_cache.h"
#endif

namespace quorvexr {

#ifdef QUORVEXR_FONTCONFIG
namespace {

// Laid over the player's configuration once the faces kept are known: it
// names no font folder, so no face of the folders is gathered for Qt.
constexpr char noFontFolders[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <reset-dirs/>
</fontconfig>
)";

// Whether a family is "Bodoni MT", compared as fontconfig compares family
// names: regardless of case and spaces.
bool isBodoniMT(const FcChar8* family)
{
    const char* wanted = "bodonimt";
    for (; *family; ++family) {
        if (*family == ' ')
            continue;
        if (!*wanted || (*family | 0x20) != *wanted)
            return false;
        ++wanted;
    }
    return !*wanted;
}

// The faces of "Bodoni MT", and the faces fontconfig would fall back to for
// a text in the default family: its sort of the default pattern, trimmed to
// the faces that each add characters none before them has. The first face
// able to draw a character is in that sort, so whatever Qt draws outside
// the message is drawn with the face the full configuration would choose.
std::vector<FcPattern*> facesKept(FcConfig* config, FcPattern* defaultPattern)
{
    std::vector<FcPattern*> kept;
    if (FcFontSet* faces = FcConfigGetFonts(config, FcSetSystem)) {
        for (int i = 0; i < faces->nfont; ++i) {
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(faces->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
                if (isBodoniMT(family)) {
                    FcPatternReference(faces->fonts[i]);
                    kept.push_back(faces->fonts[i]);
                    break;
                }
            }
        }
    }
    const auto messageFaces = static_cast<std::ptrdiff_t>(kept.size());
    FcResult result;
    if (FcFontSet* fallback = FcFontSort(config, defaultPattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < fallback->nfont; ++i) {
            FcPattern* face = fallback->fonts[i];
            if (std::find(kept.begin(), kept.begin() + messageFaces, face) != kept.begin() + messageFaces)
                continue; // the sort hands out the configuration's own entries
            FcPatternReference(face);
            kept.push_back(face);
        }
        FcFontSetDestroy(fallback);
    }
    return kept;
}

// Copies of the faces that point nowhere into fontconfig's cache files, and
// the faces given up. A cache file stays mapped while any pattern points
// into it, and every page read in it stays counted in the process's
// memory: finding the faces reads nearly all of them. Only the character
// set is shared by a duplicate.
std::vector<FcPattern*> detachedCopies(const std::vector<FcPattern*>& faces)
{
    std::vector<FcPattern*> copies;
    FcCharSet* none = FcCharSetCreate();
    for (FcPattern* face : faces) {
        FcPattern* copy = FcPatternDuplicate(face);
        FcPatternDestroy(face);
        if (!copy)
            continue;
        FcCharSet* shared = nullptr;
        if (none && FcPatternGetCharSet(copy, FC_CHARSET, 0, &shared) == FcResultMatch) {
            FcCharSet* own = FcCharSetUnion(shared, none);
            FcPatternDel(copy, FC_CHARSET);
            if (own) {
                FcPatternAddCharSet(copy, FC_CHARSET, own); // takes a reference of its own
                FcCharSetDestroy(own);
            }
        }
        copies.push_back(copy);
    }
    if (none)
        FcCharSetDestroy(none);
    return copies;
}

} // namespace
#endif

void useMessageFontConfig()
{
#ifdef QUORVEXR_FONTCONFIG
    FcConfig* config = FcConfigCreate();
    // A null name reads what FcInit would: FONTCONFIG_FILE, else the
    // system's fonts.conf with everything it includes. Should any step
    // fail, Qt reads the player's configuration as it stands.
    if (config && FcConfigParseAndLoad(config, nullptr, FcTrue)) {
        // The faces an earlier run kept for the same configuration and
        // fonts, else those found among every face, gathered for it.
        const FallbackFacesCache cache(config);
        std::optional<std::vector<FcPattern*>> found = cache.read();
        if (!found && FcConfigBuildFonts(config)) {
            if (FcPattern* defaultPattern = FcPatternCreate()) {
                FcConfigSubstitute(config, defaultPattern, FcMatchPattern);
                FcDefaultSubstitute(defaultPattern);
                found = facesKept(config, defaultPattern);
                FcPatternDestroy(defaultPattern);
                cache.write(*found);
            }
        }
        // The configuration is made anew without its font folders, and the
        // faces kept are its system's, as in the player's own; Qt adds its
        // own faces (the built-in one) to the application's.
        std::vector<FcPattern*> kept = found ? detachedCopies(*found) : std::vector<FcPattern*>{};
        const auto* rules = reinterpret_cast<const FcChar8*>(noFontFolders);
        if (found && FcConfigParseAndLoadFromMemory(config, rules, FcTrue) && FcConfigBuildFonts(config)) {
            if (FcFontSet* system = FcConfigGetFonts(config, FcSetSystem)) {
                for (FcPattern*& face : kept) {
                    if (FcFontSetAdd(system, face))
                        face = nullptr; // the set owns it now
                }
                // Made current, and kept to the end of the process: Qt
                // releases the current configuration as its font database
                // ends, and freeing every face then is work for nothing.
                if (FcConfigSetCurrent(config))
                    FcConfigReference(config);
            }
        }
        for (FcPattern* face : kept) {
            if (face)
                FcPatternDestroy(face);
        }
    }
    if (config)
        FcConfigDestroy(config);
#endif
}

} // namespace quorvexr
