// SPDX-License-Identifier: MIT
// The pause after zero: a real block of the user-interface thread.
#pragma once

#include <chrono>
#include <vector>

class QObject;

namespace quorvexr {

// Blocks the user-interface thread for the given time, answering only
// assistive technology meanwhile.
void blockingSleep(std::chrono::milliseconds duration);

// Blocks the user-interface thread for the given time and runs nothing but
// the calls queued to `answering` meanwhile: the objects to which another
// thread hands the questions of screen readers. The program's own queued
// calls, timers, input and painting wait for the end.
void sleepAnswering(std::chrono::milliseconds duration, const std::vector<QObject*>& answering);

} // namespace quorvexr
