// SPDX-License-Identifier: MIT
#include "effects.h"

#include "overloaded.h"

namespace quorvexr {

// The switch has no default, so a compiler can warn when a new picture lacks a name. The final
// return serves a value outside the enumeration.
const char* sidePictureName(SidePicture picture)
{
    switch (picture) {
    case SidePicture::Tmanoqui1: return "Tmanoqui1";
    case SidePicture::Tsoldi1: return "Tsoldi1";
    case SidePicture::Tmanoqui2: return "Tmanoqui2";
    case SidePicture::Tsoldi2: return "Tsoldi2";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Effect& effect)
{
    // The type held in the variant picks the lambda, so ShowMarker{5} prints "show dollaro5". An
    // effect type that no lambda accepts fails to compile. Message text goes between quotes as it
    // is, without escaping.
    std::visit(Overloaded{
                   [&](const ShowMarker& e) { out << "show dollaro" << e.number; },
                   [&](const HideAllMarkers&) { out << "hide all markers"; },
                   [&](const ShowPicture& e) { out << "show " << sidePictureName(e.picture); },
                   [&](const HidePicture& e) { out << "hide " << sidePictureName(e.picture); },
                   [&](const SetMessage& e) { out << "message \"" << e.text << '"'; },
                   [&](const Pause& e) { out << "pause " << e.duration.count() << " ms"; },
               },
               effect);
    return out;
}

} // namespace quorvexr
