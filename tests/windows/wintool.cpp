// SPDX-License-Identifier: MIT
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
//   wintool shortcut FILE.lnk     prints the shortcut's "target PATH",
//                                 "folder PATH" (where it starts) and
//                                 "icon PATH,INDEX", as the shell reads them
//   wintool folders               prints "NAME PATH" for the shell folders a
//                                 setup may write to, the user's and the
//                                 machine's
#include <windows.h>
#include <dwmapi.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shobjidl.h>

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
                               DWORD((std::wcslen(value) + 1) * sizeof(wchar_t)))
               == ERROR_SUCCESS;
    };
    if (!set(L"sTime", separator) || !set(L"iTLZero", leadingZero)) {
        std::fprintf(stderr, "wintool: cannot write the regional settings\n");
        return 1;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area), SMTO_ABORTIFHUNG, 5000,
                        &result);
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

// "NAME VALUE" in UTF-8, whatever the console's code page.
void printText(const char* name, const wchar_t* value)
{
    char text[4 * MAX_PATH];
    if (WideCharToMultiByte(CP_UTF8, 0, value, -1, text, sizeof text, nullptr, nullptr) == 0)
        text[0] = '\0';
    std::printf("%s %s\n", name, text);
}

int shortcut(const wchar_t* file)
{
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* stored = nullptr;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&stored)))
        && SUCCEEDED(stored->Load(file, STGM_READ))) {
        wchar_t target[MAX_PATH] = L"", folder[MAX_PATH] = L"", icon[MAX_PATH] = L"";
        int iconIndex = 0;
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        link->GetIconLocation(icon, MAX_PATH, &iconIndex);
        printText("target", target);
        printText("folder", folder);
        wchar_t iconText[MAX_PATH + 16];
        swprintf(iconText, MAX_PATH + 16, L"%ls,%d", icon, iconIndex);
        printText("icon", iconText);
        status = 0;
    } else {
        std::fprintf(stderr, "wintool: cannot read the shortcut %ls\n", file);
    }
    if (stored)
        stored->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return status;
}

int folders()
{
    const struct {
        const char* name;
        const KNOWNFOLDERID& id;
    } known[] = {
        {"LocalAppData", FOLDERID_LocalAppData},
        {"Programs", FOLDERID_Programs},
        {"Desktop", FOLDERID_Desktop},
        {"ProgramFiles", FOLDERID_ProgramFiles},
        {"ProgramFilesX86", FOLDERID_ProgramFilesX86},
        {"CommonStartMenu", FOLDERID_CommonStartMenu},
        {"PublicDesktop", FOLDERID_PublicDesktop},
    };
    for (const auto& folder : known) {
        wchar_t* path = nullptr;
        if (FAILED(SHGetKnownFolderPath(folder.id, 0, nullptr, &path))) {
            std::fprintf(stderr, "wintool: Windows names no folder %s\n", folder.name);
            return 1;
        }
        printText(folder.name, path);
        CoTaskMemFree(path);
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
    if (argc == 3 && std::wcscmp(argv[1], L"shortcut") == 0)
        return shortcut(argv[2]);
    if (argc == 2 && std::wcscmp(argv[1], L"folders") == 0)
        return folders();
    std::fprintf(stderr, "usage: wintool rect TITLE | wintool intl SEPARATOR LZERO AREA | wintool getobject TITLE"
                         " | wintool crash | wintool shortcut FILE.lnk | wintool folders\n");
    return 2;
}
