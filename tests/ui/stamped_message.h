// SPDX-License-Identifier: MIT
// A message of the engine's texts (engine/messages.h) as the window shows it
// at the fixture's time, 21:07:45.
#pragma once

#include <QString>

#include "messages.h"

namespace quorvexr::testing_support {

inline QString stamped(const char* text)
{
    return QString::fromUtf8(messages::timePrefix) + QStringLiteral("21:07:45") + QString::fromUtf8(text);
}

} // namespace quorvexr::testing_support
