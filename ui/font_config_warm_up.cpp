// SPDX-License-Identifier: MIT
#include "font_config_warm_up.h"

#ifdef QUORVEXR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace quorvexr {

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef QUORVEXR_FONTCONFIG
    // fontconfig is thread-safe; Qt uses the same default configuration later.
    thread_ = std::thread([] { FcInit(); });
#endif
}

void FontConfigWarmUp::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace quorvexr
