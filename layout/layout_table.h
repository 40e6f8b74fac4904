// SPDX-License-Identifier: MIT
// Where every item of the main window sits, as plain data.
//
// Both the window and the asset generator read this table, so the cells
// drawn on the layout picture always lie under the hotspots that take the
// clicks. No Qt here; layout_qrect.h converts for the code that draws with Qt.
#pragma once

#include <algorithm>
#include <array>

namespace quorvexr::layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;

    constexpr int right() const { return left + width; }  // exclusive
    constexpr int bottom() const { return top + height; } // exclusive
};

struct Point {
    int x;
    int y;
};

// The window: client area at start and the screen point of the outer
// frame's top-left corner.
inline constexpr int clientWidth = 583;
inline constexpr int clientHeight = 348;
inline constexpr Point framePosition{256, 242};

// Pictures, message box and reset button.
inline constexpr Rect sfondo{0, -24, 587, 400};
inline constexpr Rect messaggi{208, 16, 344, 104};
inline constexpr Rect tastoreset{296, 120, 80, 66};
inline constexpr Rect tsoldi2{-1, 304, 114, 90};    // high side (19-36), left
inline constexpr Rect tsoldi1{456, 304, 114, 90};   // low side (1-18), right
inline constexpr Rect tmanoqui2{-16, 80, 162, 234}; // high side, left
inline constexpr Rect tmanoqui1{431, 80, 162, 234}; // low side, right

// The background picture is drawn at window y = image y - 24.
inline constexpr int backgroundOffsetY = sfondo.top;

// Hotspot of number N (0-36) at index N.
inline constexpr std::array<Rect, 37> hotspots{{
    {544, 168, 49, 81}, // 0
    {496, 176, 33, 36}, // 1
    {496, 216, 34, 24}, // 2
    {504, 248, 34, 24}, // 3
    {448, 184, 40, 24}, // 4
    {464, 216, 25, 24}, // 5
    {464, 248, 40, 24}, // 6
    {416, 188, 32, 24}, // 7
    {416, 216, 33, 24}, // 8
    {424, 248, 32, 24}, // 9
    {376, 184, 32, 28}, // 10
    {376, 216, 40, 24}, // 11
    {383, 248, 33, 24}, // 12
    {328, 184, 40, 24}, // 13
    {336, 216, 32, 24}, // 14
    {335, 248, 41, 24}, // 15
    {288, 188, 41, 24}, // 16
    {288, 216, 39, 24}, // 17
    {288, 248, 41, 24}, // 18
    {256, 184, 32, 24}, // 19
    {248, 216, 41, 24}, // 20
    {248, 248, 40, 24}, // 21
    {208, 188, 40, 24}, // 22
    {208, 216, 40, 24}, // 23
    {208, 248, 32, 24}, // 24
    {176, 184, 33, 28}, // 25
    {168, 216, 40, 24}, // 26
    {160, 248, 40, 24}, // 27
    {136, 188, 32, 24}, // 28
    {128, 216, 40, 24}, // 29
    {120, 248, 41, 24}, // 30
    {96, 188, 32, 24},  // 31
    {88, 216, 32, 24},  // 32
    {80, 248, 33, 24},  // 33
    {48, 188, 42, 24},  // 34
    {40, 216, 40, 24},  // 35
    {32, 248, 40, 24},  // 36
}};

// The colour of a number's figure and cell: red for these eighteen, green
// for 0, black for the rest.
constexpr bool isRed(int number)
{
    constexpr std::array<int, 18> reds{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    return std::find(reds.begin(), reds.end(), number) != reds.end();
}

// Money markers: every one is 56 x 27; marker N (1-36) at index N - 1.
inline constexpr int markerWidth = 56;
inline constexpr int markerHeight = 27;
// The markers' picture is a strip of this many equal frames side by side.
inline constexpr int markerFrameCount = 8;
inline constexpr std::array<Point, 36> markerPositions{{
    {480, 181}, {488, 213}, {496, 245}, // 1-3
    {448, 184}, {456, 213}, {464, 245}, // 4-6
    {408, 184}, {408, 213}, {416, 245}, // 7-9
    {368, 184}, {368, 213}, {376, 245}, // 10-12
    {328, 184}, {328, 213}, {328, 245}, // 13-15
    {280, 181}, {280, 213}, {280, 245}, // 16-18
    {240, 184}, {240, 208}, {240, 240}, // 19-21
    {200, 184}, {200, 213}, {200, 245}, // 22-24
    {160, 185}, {160, 216}, {160, 245}, // 25-27
    {120, 188}, {120, 213}, {120, 245}, // 28-30
    {80, 184},  {80, 213},  {80, 245},  // 31-33
    {34, 184},  {34, 213},  {32, 245},  // 34-36
}};

constexpr Rect markerRect(int number)
{
    const Point p = markerPositions[static_cast<std::size_t>(number - 1)];
    return {p.x, p.y, markerWidth, markerHeight};
}

} // namespace quorvexr::layout
