// SPDX-License-Identifier: MIT
// A failing comparison of Qt values prints them as text (tests/support/qt_printers.h).
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QtPrinters, PrintValuesAsText)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Time: 21:07:45")), "\"Time: 21:07:45\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "{ \"a\", \"b\" }");
    EXPECT_EQ(::testing::PrintToString(QPoint(3, -4)), "(3, -4)");
    EXPECT_EQ(::testing::PrintToString(QSize(40, 30)), "40x30");
    EXPECT_EQ(::testing::PrintToString(QRect(1, 2, 40, 30)), "40x30 at (1, 2)");
    // QColor takes red, green, blue and then alpha, but the text puts alpha first: alpha 0x78
    // leads and 0x12, 0x34, 0x56 follow it.
    EXPECT_EQ(::testing::PrintToString(QColor(0x12, 0x34, 0x56, 0x78)), "#78123456");
    // A default-constructed QColor holds no colour at all, so it prints as a word and cannot be
    // mistaken for black.
    EXPECT_EQ(::testing::PrintToString(QColor()), "invalid");
    EXPECT_EQ(::testing::PrintToString(QImage(40, 30, QImage::Format_ARGB32)), "40x30 Format_ARGB32");
    EXPECT_EQ(::testing::PrintToString(QImage()), "null");
}

TEST(QtPrinters, FailedComparisonPrintsTheStrings)
{
    const QString advised = QStringLiteral("bet 1-18");
    const QString shown = QStringLiteral("bet 19-36");
    // Passes only if the inner comparison fails exactly once, non-fatally, with this substring in
    // its message; the inner failure is caught and does not fail the test.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(advised, shown), "Which is: \"bet 19-36\"");
}

} // namespace
