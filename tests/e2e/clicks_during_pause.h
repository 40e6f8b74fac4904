// SPDX-License-Identifier: MIT
// Real clicks made during the pause after zero, shared by the end-to-end
// tests of the Linux and the Windows program. The program holds the clicks
// during the pause and handles them after it, one right after the
// other; it sorts them into first and second presses then.
#pragma once

#include <QImage>

#include <chrono>

#include "x_session.h"

namespace quorvexr::e2e {

// With no advice showing and `before` on screen: clicks 0, then 2 twice,
// 300 and 1300 ms after it, during the pause. The two presses on 2 are
// handled together, so they are a double-click: marker 2 shows, the 1-18
// advice does not. Prints the times measured.
void expectTwoPressesOnTwoToBeOneClick(Session& session, const QImage& before, std::chrono::seconds wait);

// With no advice showing and `before` on screen: clicks 0, then 0 again
// 300 ms later. Handled after the first pause, the second press is a first
// press and brings a second notice and pause. Prints the times measured.
void expectASecondZeroToPauseAgain(Session& session, const QImage& before, std::chrono::seconds wait);

// With no advice showing and `before` on screen: clicks 0, and once the
// notice shows, unmaps the window and maps it again, as a window that
// covered it and went away would leave it: the X server keeps nothing of
// it, and the program draws it again, notice and all, within the pause.
// Prints the times measured.
void expectTheWindowDrawnAgainDuringThePause(Session& session, const QImage& before, std::chrono::seconds wait);

} // namespace quorvexr::e2e
