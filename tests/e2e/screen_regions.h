// SPDX-License-Identifier: MIT
// What the end-to-end tests compare: regions of the client area, in the
// window's own coordinates (from its coordinate table), between screenshots.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <string>

#include "layout_qrect.h"

namespace quorvexr::e2e {

using layout::toQRect;
extern const QRect clientRect;
// The part of a rectangle inside the client area.
QRect clipped(const layout::Rect& r);
// What marker N paints: the 46 px frame centred in its 56 px.
QRect paintedRect(int number);
// The point a player aims at: the centre of the hotspot's visible part.
QPoint hotspotPoint(int number);
std::string describe(const QRegion& region);

// Whether any colour channel differs by more than the tolerance.
bool differ(QRgb a, QRgb b, int tolerance);
// Pixels of the region whose colour differs by more than the tolerance
// between the two client images.
long countDiffering(const QImage& a, const QImage& b, const QRegion& region, int tolerance = 0);
long area(const QRegion& region);
::testing::AssertionResult regionChanged(const QImage& before, const QImage& after, const QRegion& region);
::testing::AssertionResult regionUnchanged(const QImage& before, const QImage& after, const QRegion& region);

} // namespace quorvexr::e2e
