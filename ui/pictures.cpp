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
    // shows the icon. The pixels are kept in their own format (straight
    // alpha, as the window systems take icons), so that a size's pixels are
    // read only when the window system is given it.
    for (const BakedPicture& size : baked::mainicon)
        pictures.icon.addPixmap(QPixmap::fromImage(size.image(), Qt::NoFormatConversion));
    return pictures;
}

} // namespace quorvexr
