// SPDX-License-Identifier: MIT
// The green felt of the betting table with its gold rim, the ground of the
// setup's two pictures.
#pragma once

#include <QImage>

namespace quorvexr::assetgen {

// An opaque canvas of the felt, darker towards its edges, with a gold line
// `inset` pixels inside the border (none when inset is negative).
QImage feltCanvas(int width, int height, qreal inset, qreal lineWidth);

} // namespace quorvexr::assetgen
