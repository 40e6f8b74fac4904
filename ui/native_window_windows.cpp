// SPDX-License-Identifier: MIT
// The main window's answers to Windows. Qt would scale the window by the
// ratio of two resolutions when it moves to a monitor of another scale (or
// the scale changes), even with its own scaling off, and would leave
// Windows' press-and-hold gesture on, which turns a long tap into a right
// click. The window's colour is the system's, read again when the system
// reports new colours. Qt 6.4 neither refreshes its system locale nor sends
// QEvent::LocaleChange on WM_SETTINGCHANGE "intl", so without the notice
// forwarded here a running program would keep the regional settings of its
// start.
#include "native_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

#include <cwchar>
#include <utility>

namespace quorvexr {

namespace {

// From winuser.h and tpcshrd.h, which older SDKs lack.
constexpr UINT dpiChanged = 0x02E0;          // WM_DPICHANGED
constexpr UINT getDpiScaledSize = 0x02E4;    // WM_GETDPISCALEDSIZE
constexpr UINT queryGestureStatus = 0x02CC;  // WM_TABLET_QUERYSYSTEMGESTURESTATUS
constexpr LRESULT disablePressAndHold = 0x1; // TABLET_DISABLE_PRESSANDHOLD
// The property by which Windows 8 and later read the same flags without asking.
constexpr const wchar_t* penServiceProperty = L"MicrosoftTabletPenServiceProperty";

// The window's size that holds a client area of `client` with the frame
// drawn at `dpi`.
SIZE windowSizeFor(HWND hwnd, SIZE client, UINT dpi)
{
    RECT r{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&r, DWORD(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                             DWORD(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)), dpi);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE clientSize(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// A child of the window, so that it is removed with it; a native event
// filter takes itself off the application when it is destroyed.
class SystemMessageAnswers : public QObject, public QAbstractNativeEventFilter {
public:
    SystemMessageAnswers(QWidget* window, std::function<void()> coloursChanged)
        : QObject(window),
          window_(window),
          coloursChanged_(std::move(coloursChanged))
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // The native window exists once it is shown: press-and-hold goes off then.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            SetPropW(hwnd(), penServiceProperty, reinterpret_cast<HANDLE>(disablePressAndHold));
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // Windows tells every top-level window, Qt's hidden ones too; the window's own is enough.
        if (!msg->hwnd || msg->hwnd != hwnd())
            return false;
        switch (msg->message) {
        case WM_SYSCOLORCHANGE: coloursChanged_(); return false;
        case WM_SETTINGCHANGE:
            if (!msg->lParam)
                return false;
            // Also the switch between light and dark mode.
            if (std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"ImmersiveColorSet") == 0)
                coloursChanged_();
            else if (std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0)
                QCoreApplication::postEvent(window_, new QEvent(QEvent::LocaleChange));
            return false;
        case getDpiScaledSize: {
            // The frame as drawn at the new resolution, around the client area as it is.
            *reinterpret_cast<SIZE*>(msg->lParam) = windowSizeFor(msg->hwnd, clientSize(msg->hwnd), UINT(msg->wParam));
            *result = TRUE;
            return true;
        }
        case dpiChanged: {
            // Only the suggested position: the size is the client area's as
            // it is, in the frame of the window's resolution now.
            const RECT* suggested = reinterpret_cast<const RECT*>(msg->lParam);
            const SIZE size = windowSizeFor(msg->hwnd, clientSize(msg->hwnd), GetDpiForWindow(msg->hwnd));
            SetWindowPos(msg->hwnd, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            *result = 0;
            return true;
        }
        case queryGestureStatus: *result = disablePressAndHold; return true;
        case WM_DESTROY:
            // A window must take its properties off before it is destroyed.
            RemovePropW(msg->hwnd, penServiceProperty);
            return false;
        default: return false;
        }
    }

private:
    // Without making the native window: messages come for Qt's own windows before it exists.
    HWND hwnd() const { return reinterpret_cast<HWND>(window_->internalWinId()); }

    QWidget* window_;
    std::function<void()> coloursChanged_;
};

} // namespace

QColor windowColour(const QPalette&)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return QColor(GetRValue(face), GetGValue(face), GetBValue(face));
}

void answerSystemMessages(QWidget* window, std::function<void()> coloursChanged)
{
    new SystemMessageAnswers(window, std::move(coloursChanged));
}

} // namespace quorvexr
