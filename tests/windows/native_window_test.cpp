// SPDX-License-Identifier: MIT
// The main window on the real Windows platform, under Wine: where its frame
// goes, whether DWM reports invisible resize borders around it (as on
// Windows 10 and 11) or not (as Wine 8's DWM), and its colour, which is the
// system's button face under every style Qt may pick and follows a change
// of the system's colours while the program runs.
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "pictures.h"
#include "case_names.h"
#include "tquorvexr.h"
#include "window_frame.h"

// After the window's headers: windows.h makes MessageBox a macro.
#include <windows.h>

namespace quorvexr {
namespace {

void waitUntilExposed(QWidget& widget)
{
    widget.show();
    for (int i = 0; i < 500 && !(widget.windowHandle() && widget.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QRect windowRect(const QWidget& widget)
{
    RECT r;
    GetWindowRect(reinterpret_cast<HWND>(widget.winId()), &r);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// DWM as on Windows 10 and 11 at 100 %: the frame drawn 7 px inside the
// window rectangle on the left, right and bottom, flush with it at the top.
std::optional<QRect> invisibleBorders(WId id)
{
    RECT r;
    GetWindowRect(reinterpret_cast<HWND>(id), &r);
    return QRect(QPoint(r.left + 7, r.top), QPoint(r.right - 1 - 7, r.bottom - 1 - 7));
}

std::optional<QRect> noDwm(WId) { return std::nullopt; }

struct FrameCase {
    const char* name;
    std::optional<QRect> (*frame)(WId);
    int invisibleLeft; // how far left of the drawn frame the window rectangle starts
};

const FrameCase frameCases[] = {
    {"DwmWithInvisibleBorders", invisibleBorders, 7},
    {"WithoutDwm", noDwm, 0},
};

class VisibleFrame : public ::testing::TestWithParam<FrameCase> { };

TEST_P(VisibleFrame, HasItsCornerWhereAsked)
{
    QWidget window;
    window.resize(300, 200);
    window.move(50, 60);
    waitUntilExposed(window);
    ASSERT_TRUE(window.windowHandle()->isExposed());
    const QPoint corner(200, 150);
    alignVisibleFrame(&window, corner, GetParam().frame);
    QCoreApplication::processEvents();
    EXPECT_EQ(windowRect(window).topLeft(), corner - QPoint(GetParam().invisibleLeft, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, VisibleFrame, ::testing::ValuesIn(frameCases), caseName);

struct StyleCase {
    const char* name;
};

// Qt picks windows11 on Windows 11, windowsvista before; fusion where asked.
const StyleCase styleCases[] = {{"windows11"}, {"windowsvista"}, {"fusion"}};

class WindowColour : public ::testing::TestWithParam<StyleCase> {
protected:
    ~WindowColour() override { SetSysColors(1, &element, &original); }

    // The uncovered corner of the enlarged window, painted over black.
    QRgb uncovered(TQuorvexR& window)
    {
        QCoreApplication::processEvents();
        QImage surface(window.size(), QImage::Format_RGB32);
        surface.fill(Qt::black);
        window.render(&surface, {}, {}, QWidget::RenderFlags());
        return surface.pixel(700, 500);
    }

    const int element = COLOR_BTNFACE;
    const COLORREF original = GetSysColor(COLOR_BTNFACE);
};

TEST_P(WindowColour, IsTheSystemsButtonFaceAndFollowsItsChanges)
{
    ASSERT_TRUE(QApplication::setStyle(QString::fromLatin1(GetParam().name))) << "no style " << GetParam().name;
    TQuorvexR window(builtInPictures());
    window.resize(800, 600);
    waitUntilExposed(window);
    ASSERT_TRUE(window.windowHandle()->isExposed());
    EXPECT_EQ(uncovered(window), qRgb(GetRValue(original), GetGValue(original), GetBValue(original)));

    // As Control Panel changes it: SetSysColors tells every window with WM_SYSCOLORCHANGE.
    const COLORREF changed = RGB(12, 150, 90);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    EXPECT_EQ(uncovered(window), qRgb(12, 150, 90));
}

INSTANTIATE_TEST_SUITE_P(Table, WindowColour, ::testing::ValuesIn(styleCases), caseName);

} // namespace
} // namespace quorvexr
