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
#include <windows.h>
#include <dwmapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void print(const char* name, const RECT& r)
{
    std::printf("%s %ld %ld %ld %ld\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int rect(const wchar_t* title)
{
    HWND window = nullptr;
    for (int i = 0; i < 300 && !(window && IsWindowVisible(window)); ++i) {
        window = FindWindowW(nullptr, title);
        Sleep(100);
    }
    if (!window) {
        std::fprintf(stderr, "wintool: no window titled %ls\n", title);
        return 1;
    }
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

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    // Rectangles in real screen pixels, whatever the screen's resolution.
    SetProcessDPIAware();
    if (argc == 3 && std::wcscmp(argv[1], L"rect") == 0)
        return rect(argv[2]);
    if (argc == 5 && std::wcscmp(argv[1], L"intl") == 0)
        return intl(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: wintool rect TITLE | wintool intl SEPARATOR LZERO AREA\n");
    return 2;
}
