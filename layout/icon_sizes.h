// SPDX-License-Identifier: MIT
// The edge lengths of the window icon's images, in pixels: the asset
// generator draws one image of mainicon.ico for each, and the Linux package
// installs each as a desktop icon (packaging/CMakeLists.txt reads the sizes
// from the line below, so keep them on it).
#pragma once

#include <array>

namespace quorvexr::layout {

inline constexpr std::array iconSizes{16, 32, 48, 64, 128, 256};

} // namespace quorvexr::layout
