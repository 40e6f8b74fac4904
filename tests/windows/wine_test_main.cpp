// SPDX-License-Identifier: MIT
#include "wine_test_main.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

namespace quorvexr::e2e {

// Stores the folder argument in the caller's variable before the tests run; wrong usage returns 2
// and runs none.
int runWineTests(int argc, char** argv, QString& windowsBuild)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has removed its own flags: with --gtest_filter=X and a folder, argc drops
    // from 3 to 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOWS_BUILD_DIR\n", qPrintable(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()));
        return 2;
    }
    windowsBuild = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}

} // namespace quorvexr::e2e
