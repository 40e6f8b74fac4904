// SPDX-License-Identifier: MIT
// A player's first round in the Windows program's window under Wine, as the
// tests of the zip and of the setup play it: the frame where it belongs,
// then 7 and 9 clicked, which give the 1-18 advice.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <map>
#include <optional>
#include <string>

#include "x_session.h"

namespace quorvexr::e2e {

// Regions of the client area that only one changing item covers.
struct RoundRegions {
    QRegion handRight;
    QRegion moneyRight;
    QRegion leftSide; // the hand and the money of 19-36
    QRegion message;
    QRegion marker7;
};
RoundRegions roundRegions();

// Checks the visible frame's corner and the client area's size against the
// design, from the rectangles Windows reports (windowRects), and aims the
// session's clicks and screenshots at that client area.
void placeClientArea(Session& session, const std::map<std::string, QRect>& rects);

// Clicks 7, then 9, and waits for the 1-18 advice: the hand and the money at
// the right and the message, the left side untouched. Returns the screen
// with the advice; nothing, with a failure, when it does not come.
std::optional<QImage> playSevenThenNine(Session& session, const QImage& start, const RoundRegions& regions);

} // namespace quorvexr::e2e
