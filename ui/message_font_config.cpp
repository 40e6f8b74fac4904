// SPDX-License-Identifier: MIT
#include "message_font_config.h"

#ifdef QUORVEXR_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstddef>
#include <vector>
#endif

namespace quorvexr {

#ifdef QUORVEXR_FONTCONFIG
namespace {

// Laid over the player's configuration once the faces kept are known: the
// folders' faces are gathered again, leaving every one of them out.
constexpr char noFolderFaces[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont><pattern/></rejectfont>
  </selectfont>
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
std::vector<FcPattern*> facesKept(FcConfig* config)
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
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return kept;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcFontSet* fallback = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < fallback->nfont; ++i) {
            FcPattern* face = fallback->fonts[i];
            if (std::find(kept.begin(), kept.begin() + messageFaces, face) != kept.begin() + messageFaces)
                continue; // the sort hands out the configuration's own entries
            FcPatternReference(face);
            kept.push_back(face);
        }
        FcFontSetDestroy(fallback);
    }
    FcPatternDestroy(pattern);
    return kept;
}

} // namespace
#endif

void useMessageFontConfig()
{
#ifdef QUORVEXR_FONTCONFIG
    FcConfig* config = FcConfigCreate();
    if (!config)
        return;
    // A null name reads what FcInit would: FONTCONFIG_FILE, else the
    // system's fonts.conf with everything it includes. Should any step
    // fail, Qt reads the player's configuration as it stands.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config)) {
        std::vector<FcPattern*> kept = facesKept(config);
        // The faces kept join the application set, where Qt adds the faces
        // of its own (the built-in one); the faces of the font folders are
        // then gathered anew under a rule that leaves every one out. The
        // sort needed them all, the rule can only come after it, and
        // gathering again applies it. Qt lists both sets.
        const auto* rules = reinterpret_cast<const FcChar8*>(noFolderFaces);
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>("")); // makes the application set
        FcFontSet* application = FcConfigGetFonts(config, FcSetApplication);
        if (application && FcConfigParseAndLoadFromMemory(config, rules, FcTrue) && FcConfigBuildFonts(config)) {
            for (FcPattern*& face : kept) {
                if (FcFontSetAdd(application, face))
                    face = nullptr; // the set owns it now
            }
            FcConfigSetCurrent(config); // takes a reference of its own
        }
        for (FcPattern* face : kept) {
            if (face)
                FcPatternDestroy(face);
        }
    }
    FcConfigDestroy(config);
#endif
}

} // namespace quorvexr
