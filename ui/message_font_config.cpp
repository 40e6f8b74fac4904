// SPDX-License-Identifier: MIT
#include "message_font_config.h"

#ifdef QUORVEXR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace quorvexr {

namespace {

#ifdef QUORVEXR_FONTCONFIG
// Laid over the player's configuration: every face is left out but those
// whose family is "Bodoni MT" (fontconfig compares names regardless of case
// and spaces). The rules apply as the faces are gathered from the caches,
// before anything lists them.
constexpr char onlyBodoniMT[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont><pattern><patelt name="family"><string>Bodoni MT</string></patelt></pattern></acceptfont>
    <rejectfont><pattern/></rejectfont>
  </selectfont>
</fontconfig>
)";

void useOnlyBodoniMT()
{
    FcConfig* config = FcConfigCreate();
    if (!config)
        return;
    // A null name reads what FcInit would: FONTCONFIG_FILE, else the
    // system's fonts.conf with everything it includes. Should any step
    // fail, Qt reads the player's configuration as it stands.
    const auto* rules = reinterpret_cast<const FcChar8*>(onlyBodoniMT);
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigParseAndLoadFromMemory(config, rules, FcTrue))
        FcConfigSetCurrent(config); // gathers the faces and takes a reference of its own
    FcConfigDestroy(config);
}
#endif

} // namespace

MessageFontConfig::MessageFontConfig()
{
#ifdef QUORVEXR_FONTCONFIG
    // fontconfig is thread-safe; Qt only looks at it once wait() returned.
    thread_ = std::thread(useOnlyBodoniMT);
#endif
}

void MessageFontConfig::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace quorvexr
