// SPDX-License-Identifier: MIT
#include "click_classifier.h"

#include <cstdlib>

namespace quorvexr {

bool ClickClassifier::press(const Press& p, std::chrono::milliseconds doubleClickTime)
{
    // An empty last_ stops the chain before it is dereferenced. Three quick presses on one spot
    // give true, false, true, because lastWasFirst_ is false at the third.
    const bool second = last_ && lastWasFirst_ && last_->item == p.item && last_->button == p.button
                        && p.time - last_->time <= doubleClickTime && std::abs(p.x - last_->x) <= maxDistance
                        && std::abs(p.y - last_->y) <= maxDistance;
    last_ = p;
    lastWasFirst_ = !second;
    return !second;
}

} // namespace quorvexr
