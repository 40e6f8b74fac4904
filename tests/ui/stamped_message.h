// SPDX-License-Identifier: MIT
// The engine's texts (engine/messages.h) as the window shows them at the
// fixture's time, 21:07:45. Defined in their own file, so that a test that
// needs no other text does not include the texts and is not compiled again
// when one of them changes.
#pragma once

#include <QString>

namespace quorvexr::testing_support {

// "Time: 21:07:45" and the text, one of the engine's stamped texts.
QString stamped(const char* text);
// The message of a reset.
QString stampedReset();

} // namespace quorvexr::testing_support
