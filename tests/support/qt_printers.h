// SPDX-License-Identifier: MIT
// How GoogleTest prints the Qt values the tests compare: as text, where it
// would otherwise dump their bytes. GoogleTest finds PrintTo next to the
// type (in Qt's namespace), in every file that sees these declarations, so
// the library that defines them puts this header into each file it is
// linked to (tests/CMakeLists.txt).
#pragma once

#include <QtGlobal>

#include <iosfwd>

QT_BEGIN_NAMESPACE
class QColor;
class QImage;
class QPoint;
class QRect;
class QSize;
class QString;

// "text", escaped as GoogleTest escapes a std::string.
void PrintTo(const QString& text, std::ostream* out);
// (x, y)
void PrintTo(const QPoint& point, std::ostream* out);
// 40x30
void PrintTo(const QSize& size, std::ostream* out);
// 40x30 at (x, y)
void PrintTo(const QRect& rect, std::ostream* out);
// #aarrggbb, or "invalid"
void PrintTo(const QColor& color, std::ostream* out);
// its size and format: 40x30 Format_ARGB32, or "null"
void PrintTo(const QImage& image, std::ostream* out);
QT_END_NAMESPACE
