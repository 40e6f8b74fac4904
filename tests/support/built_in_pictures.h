// SPDX-License-Identifier: MIT
// The program's own pictures, loaded once for all the tests of a run.
#pragma once

#include <gtest/gtest.h>

#include "pictures.h"

namespace quorvexr::testing_support {

inline const Pictures& builtInPictures()
{
    static const Pictures pictures = [] {
        QStringList failures;
        Pictures loaded = loadPictures(failures);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u' ').toStdString();
        return loaded;
    }();
    return pictures;
}

} // namespace quorvexr::testing_support
