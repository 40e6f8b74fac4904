// SPDX-License-Identifier: MIT
#include "window_item.h"

#include "effects.h"

namespace quorvexr {

// Builds an item's name from its kind; markers and hotspots append their index, so Hotspot 7 gives
// "button7", while a side picture's index selects its name.
QString itemName(const ItemId& item)
{
    switch (item.kind) {
    case ItemId::Kind::Window: return QStringLiteral("quorvexr");
    case ItemId::Kind::Sfondo: return QStringLiteral("sfondo");
    case ItemId::Kind::Tastoreset: return QStringLiteral("Tastoreset");
    case ItemId::Kind::SidePicture: return QString::fromLatin1(sidePictureName(SidePicture(item.index)));
    case ItemId::Kind::Marker: return QStringLiteral("dollaro%1").arg(item.index);
    case ItemId::Kind::Messaggi: return QStringLiteral("messaggi");
    case ItemId::Kind::Hotspot: return QStringLiteral("button%1").arg(item.index);
    }
    // Reached only by a kind outside the enum; having no default label lets compilers warn about
    // an unhandled new kind.
    return {};
}

} // namespace quorvexr
