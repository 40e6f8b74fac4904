// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QPixmap>

#include "baked_pictures.h"

namespace quorvexr {

Pictures builtInPictures()
{
    Pictures pictures{
        .sfondo = baked::sfondo[0].image(),
        .manoqui = baked::manoqui[0].image(),
        .soldi = baked::soldi[0].image(),
        .dollaro = baked::dollaro[0].image(),
        .tastoreset = baked::tastoreset[0].image(),
        .icon = {},
    };
    // Every size, so that each desktop takes the one that fits where it
    // shows the icon. The pixels are in the format pixmaps draw already, so
    // that a size's pixels are read only when it is shown.
    for (const BakedPicture& size : baked::mainicon)
        pictures.icon.addPixmap(QPixmap::fromImage(size.image(), Qt::NoFormatConversion));
    return pictures;
}

} // namespace quorvexr
