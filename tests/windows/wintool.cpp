// A small Windows helper for the tests that run the Windows program under
// Wine; it asks Windows what the tests cannot see from outside.
//   wintool rect TITLE            waits up to 30 s for a shown top-level window
//                                 of that title and prints, one a line,
//                                 "window X Y W H" (GetWindowRect),
//                                 "client X Y W H" (the client area on the
//                                 screen) and "visible X Y W H" (the frame as
//                                 drawn: DWM's extended frame bounds, or the
//                                 window rectangle where DWM cannot say)
//   wintool intl SEPARATOR LZERO AREA
//                                 sets sTime and iTLZero of the user's
//                                 regional settings and tells every
//                                 top-level window with WM_SETTINGCHANGE and
//                                 the area named (Control Panel says "intl")
//   wintool getobject TITLE       asks the window of that title for its
//                                 accessible object, as a screen reader or
//                                 any accessibility client first does:
//                                 WM_GETOBJECT for OBJID_CLIENT (MSAA) and
//                                 for UI Automation's root (UiaRootObjectId)
//   wintool crash                 reads through a null pointer: an unhandled
//                                 exception, for the tests that a crash
//                                 ends a program at once under Wine
#include <windows.h>
#include <dwmapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>

#include "window_by_title.h"

namespace {

void print(const char* name, const RECT& r)
{
    std::printf("%s %ld %ld %ld %ld\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int rect(const wchar_t* title)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window)
        return 1;
    RECT outer, client, visible;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible)))
        visible = outer;
    print("window", outer);
    print("client", client);
    print("visible", visible);
    return 0;
}

int intl(const wchar_t* separator, const wchar_t* leadingZero, const wchar_t* area)
{
    const wchar_t* key = L"Control Panel\\International";
    auto set = [&](const wchar_t* name, const wchar_t* value) {
        return RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, value,
                               DWORD((std::wcslen(value) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    };
    if (!set(L"sTime", separator) || !set(L"iTLZero", leadingZero)) {
        std::fprintf(stderr, "wintool: cannot write the regional settings\n");
        return 1;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
}

int getObject(const wchar_t* title)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window)
        return 1;
    // UiaRootObjectId, from UIAutomationCoreApi.h.
    constexpr LONG uiaRoot = -25;
    for (auto [name, id] : {std::pair{"OBJID_CLIENT", LONG(OBJID_CLIENT)}, std::pair{"UiaRootObjectId", uiaRoot}}) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, WM_GETOBJECT, 0, LPARAM(id), SMTO_ABORTIFHUNG, 10000, &result)) {
            std::fprintf(stderr, "wintool: WM_GETOBJECT for %s got no answer\n", name);
            return 1;
        }
        std::printf("%s %s\n", name, result ? "answered" : "declined");
    }
    return 0;
}

int crash()
{
    volatile int* nowhere = nullptr;
    return *nowhere;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    // Rectangles in real screen pixels, whatever the screen's resolution.
    SetProcessDPIAware();
    if (argc == 3 && std::wcscmp(argv[1], L"rect") == 0)
        return rect(argv[2]);
    if (argc == 5 && std::wcscmp(argv[1], L"intl") == 0)
        return intl(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::wcscmp(argv[1], L"getobject") == 0)
        return getObject(argv[2]);
    if (argc == 2 && std::wcscmp(argv[1], L"crash") == 0)
        return crash();
    std::fprintf(stderr, "usage: wintool rect TITLE | wintool intl SEPARATOR LZERO AREA | wintool getobject TITLE"
                         " | wintool crash\n");
    return 2;
}
