// SPDX-License-Identifier: MIT
#include "stamped_message.h"

#include "messages.h"

namespace quorvexr::testing_support {

// Joins the engine's prefix and text, both decoded as UTF-8, around a literal time that must match
// WindowTest's WallTime{21, 7, 45}.
QString stamped(const char* text)
{
    return QString::fromUtf8(messages::timePrefix) + QStringLiteral("21:07:45") + QString::fromUtf8(text);
}

QString stampedReset() { return stamped(messages::reset); }

} // namespace quorvexr::testing_support
