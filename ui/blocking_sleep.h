// SPDX-License-Identifier: MIT
// The pause after zero: a real block of the user-interface thread.
#pragma once

#include <chrono>

namespace quorvexr {

// Blocks the user-interface thread for the given time, answering only
// screen readers meanwhile.
void blockingSleep(std::chrono::milliseconds duration);

} // namespace quorvexr
