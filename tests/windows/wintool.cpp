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
//                                 "folder PATH" (where it starts),
//                                 "icon PATH,INDEX" and "description TEXT",
//                                 as the shell reads them
//   wintool folders               prints "NAME PATH" for the shell folders a
//                                 setup may write to, the user's and the
//                                 machine's
//   wintool resize TITLE W H      gives the window that size, at the screen's
//                                 top-left corner so that all of it shows,
//                                 and prints "buttonface RRGGBB"
//                                 (GetSysColor(COLOR_BTNFACE))
//   wintool redraw TITLE          repaints the whole window (RedrawWindow)
//   wintool dpi TITLE FROM TO DX DY
//                                 sends what Windows sends when the window
//                                 moves from FROM to TO pixels per inch:
//                                 WM_GETDPISCALEDSIZE, printing "answered W H"
//                                 (or "declined"), then WM_DPICHANGED with
//                                 the window rectangle scaled by TO/FROM
//                                 and moved by DX, DY, as Windows suggests
//                                 it to a window that does not answer; then
//                                 prints what rect prints
//   wintool held MUTEX            waits up to 30 s for a named mutex to
//                                 exist, as a program holds it while it
//                                 runs; fails when none comes
//   wintool press TITLE TEXT      waits up to 30 s for an enabled button
//                                 labelled TEXT in a shown, enabled
//                                 top-level window of that title (a
//                                 dialog's too, not the window a modal
//                                 dialog disables) and clicks it (BM_CLICK)
//   wintool gesture TITLE         asks the window which system gestures it
//                                 wants (WM_TABLET_QUERYSYSTEMGESTURESTATUS)
//                                 and prints "answer N" and its
//                                 MicrosoftTabletPenServiceProperty,
//                                 "property N"
//   wintool console CODEPAGE PROGRAM [ARGUMENT ...]
//                                 runs the program in this process's console
//                                 (its own when started without a console
//                                 window), 80 columns wide, set to that
//                                 output code page, with the console as its
//                                 standard input, output and error; then
//                                 prints "codepage N" (the console's output
//                                 code page after the run) and the lines the
//                                 console shows, read back from its screen
//                                 (ReadConsoleOutputCharacterW), in UTF-8
//   wintool ctrl-c PATTERN PROGRAM [ARGUMENT ...]
//                                 runs the program in this process's console,
//                                 waits up to 30 s for a file that matches
//                                 PATTERN (FindFirstFileW's wildcards), then
//                                 sends the console Ctrl-C, as a user's keys
//                                 do; prints "exit N", the program's exit
//                                 code in hex
#include <windows.h>
#include <dwmapi.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "window_by_title.h"

namespace {

void print(const char* name, const RECT& r)
{
    std::printf("%s %ld %ld %ld %ld\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void printRects(HWND window)
{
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
}

int rect(const wchar_t* title)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window)
        return 1;
    printRects(window);
    return 0;
}

int resize(const wchar_t* title, int width, int height)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window || !SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE))
        return 1;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::printf("buttonface %02X%02X%02X\n", GetRValue(face), GetGValue(face), GetBValue(face));
    return 0;
}

int redraw(const wchar_t* title)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window)
        return 1;
    if (!RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW)) {
        std::fprintf(stderr, "wintool: RedrawWindow failed (error %lu)\n", GetLastError());
        return 1;
    }
    return 0;
}

// Memory at the same address in this process and in the window's, holding
// the same bytes: a pointer in a message's lParam is good in whichever
// process reads it, whether Wine copies the bytes across or not.
class SharedBytes {
public:
    SharedBytes(HWND window, SIZE_T size)
        : size_(size)
    {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        // Addresses free over there may be taken here: the next one is tried,
        // with the ones tried kept over there until the end, so that it is another.
        for (int i = 0; process_ && !address_ && i < 64; ++i) {
            void* there = VirtualAllocEx(process_, nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
            if (!there)
                break;
            there_.push_back(there);
            if (VirtualAlloc(there, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) == there)
                address_ = there;
        }
    }
    ~SharedBytes()
    {
        if (address_)
            VirtualFree(address_, 0, MEM_RELEASE);
        for (void* there : there_)
            VirtualFreeEx(process_, there, 0, MEM_RELEASE);
        if (process_)
            CloseHandle(process_);
    }
    void* address() const { return address_; }
    bool write(const void* bytes)
    {
        std::memcpy(address_, bytes, size_);
        return WriteProcessMemory(process_, address_, bytes, size_, nullptr);
    }
    // What the window wrote: in its own memory, or here where Wine copied it back.
    bool readBack(void* bytes, const void* written)
    {
        if (!ReadProcessMemory(process_, address_, bytes, size_, nullptr))
            return false;
        if (std::memcmp(bytes, written, size_) == 0)
            std::memcpy(bytes, address_, size_);
        return true;
    }

private:
    SIZE_T size_;
    HANDLE process_ = nullptr;
    std::vector<void*> there_; // every block allocated over there
    void* address_ = nullptr;
};

int dpi(const wchar_t* title, UINT from, UINT to, int dx, int dy)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window)
        return 1;
    SharedBytes size(window, sizeof(SIZE)), suggested(window, sizeof(RECT));
    if (!size.address() || !suggested.address()) {
        std::fprintf(stderr, "wintool: no memory at one address in both processes\n");
        return 1;
    }
    constexpr UINT getDpiScaledSize = 0x02E4, dpiChanged = 0x02E0;
    const SIZE unanswered{0, 0};
    SIZE answer{};
    DWORD_PTR result = 0;
    if (!size.write(&unanswered)
        || !SendMessageTimeoutW(window, getDpiScaledSize, to, LPARAM(size.address()), SMTO_ABORTIFHUNG, 10000, &result)
        || !size.readBack(&answer, &unanswered))
        return 1;
    if (result)
        std::printf("answered %ld %ld\n", answer.cx, answer.cy);
    else
        std::printf("declined\n");
    RECT outer;
    GetWindowRect(window, &outer);
    const RECT scaled{outer.left + dx, outer.top + dy, outer.left + dx + MulDiv(outer.right - outer.left, to, from),
                      outer.top + dy + MulDiv(outer.bottom - outer.top, to, from)};
    if (!suggested.write(&scaled)
        || !SendMessageTimeoutW(window, dpiChanged, MAKEWPARAM(to, to), LPARAM(suggested.address()), SMTO_ABORTIFHUNG,
                                10000, &result))
        return 1;
    printRects(window);
    return 0;
}

int gesture(const wchar_t* title)
{
    HWND window = windowByTitle(title, "wintool");
    if (!window)
        return 1;
    constexpr UINT queryGestureStatus = 0x02CC;
    RECT client;
    GetClientRect(window, &client);
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(window, &centre);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, queryGestureStatus, 0, MAKELPARAM(centre.x, centre.y), SMTO_ABORTIFHUNG, 10000,
                             &answer))
        return 1;
    std::printf(
        "answer %lu\nproperty %lu\n", static_cast<unsigned long>(answer),
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"MicrosoftTabletPenServiceProperty"))));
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
        // A description is at most INFOTIPSIZE (commctrl.h) characters long.
        constexpr int descriptionSize = 1024;
        wchar_t target[MAX_PATH] = L"", folder[MAX_PATH] = L"", icon[MAX_PATH] = L"", description[descriptionSize] = L"";
        int iconIndex = 0;
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        link->GetIconLocation(icon, MAX_PATH, &iconIndex);
        link->GetDescription(description, descriptionSize);
        printText("target", target);
        printText("folder", folder);
        printText("description", description);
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

int held(const wchar_t* name)
{
    for (int tries = 0; tries < 300; ++tries, Sleep(100))
        if (const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name)) {
            CloseHandle(mutex);
            return 0;
        }
    std::fprintf(stderr, "wintool: no mutex %ls after 30 s\n", name);
    return 1;
}

// Shown, enabled and with that text, trailing blanks aside (NSIS's pages add one to the title).
bool shownWithText(HWND window, const wchar_t* text)
{
    wchar_t got[256] = {};
    GetWindowTextW(window, got, 256);
    for (size_t end = std::wcslen(got); end > 0 && got[end - 1] == L' '; --end)
        got[end - 1] = L'\0';
    return IsWindowVisible(window) && IsWindowEnabled(window) && std::wcscmp(got, text) == 0;
}

// The first enabled, shown button labelled `text` in a shown top-level
// window titled `title`.
HWND buttonIn(const wchar_t* title, const wchar_t* text)
{
    struct Search {
        const wchar_t* title;
        const wchar_t* text;
        HWND found = nullptr;
    } search{title, text};
    EnumWindows(
        [](HWND top, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (shownWithText(top, s.title))
                EnumChildWindows(
                    top,
                    [](HWND child, LPARAM data) -> BOOL {
                        auto& s = *reinterpret_cast<Search*>(data);
                        if (shownWithText(child, s.text))
                            s.found = child;
                        return !s.found;
                    },
                    data);
            return !s.found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int press(const wchar_t* title, const wchar_t* text)
{
    for (int tries = 0; tries < 300; ++tries, Sleep(100))
        if (const HWND button = buttonIn(title, text)) {
            PostMessageW(button, BM_CLICK, 0, 0);
            return 0;
        }
    std::fprintf(stderr, "wintool: no button %ls in a window titled %ls\n", text, title);
    return 1;
}

// A command line that gives each argument as it is (CommandLineToArgvW's rules).
std::wstring commandLine(int argc, wchar_t* argv[])
{
    std::wstring line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            line += L' ';
        line += L'"';
        std::size_t backslashes = 0;
        for (const wchar_t* c = argv[i]; *c != L'\0'; ++c) {
            if (*c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(*c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
            backslashes = 0;
            line += *c;
        }
        line.append(2 * backslashes, L'\\');
        line += L'"';
    }
    return line;
}

int console(UINT codePage, int argc, wchar_t* argv[])
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const auto open = [&](const wchar_t* name) {
        return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           OPEN_EXISTING, 0, nullptr);
    };
    HANDLE screen = open(L"CONOUT$");
    HANDLE keyboard = open(L"CONIN$");
    // Room for the whole of a long report, in the columns of a console window.
    constexpr SHORT columns = 80;
    if (screen == INVALID_HANDLE_VALUE || keyboard == INVALID_HANDLE_VALUE || !SetConsoleOutputCP(codePage)
        || !SetConsoleScreenBufferSize(screen, COORD{columns, 500})) {
        std::fprintf(stderr, "wintool: no console to run in (error %lu)\n", GetLastError());
        return 1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keyboard;
    startup.hStdOutput = screen;
    startup.hStdError = screen;
    PROCESS_INFORMATION child{};
    std::wstring line = commandLine(argc, argv);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        std::fprintf(stderr, "wintool: cannot start %ls (error %lu)\n", argv[0], GetLastError());
        return 1;
    }
    WaitForSingleObject(child.hProcess, 60000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);

    std::printf("codepage %u\n", GetConsoleOutputCP());
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(screen, &info);
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        wchar_t text[columns + 1] = L"";
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, text, columns, COORD{0, row}, &read);
        while (read > 0 && text[read - 1] == L' ')
            --read;
        text[read] = L'\0';
        printText("|", text);
    }
    return 0;
}

// This process stays, to tell how the program ended.
BOOL WINAPI ignoreConsoleEvent(DWORD) { return TRUE; }

int ctrlC(const wchar_t* pattern, int argc, wchar_t* argv[])
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    std::wstring line = commandLine(argc, argv);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
        std::fprintf(stderr, "wintool: cannot start %ls (error %lu)\n", argv[0], GetLastError());
        return 1;
    }
    bool found = false;
    for (int waited = 0; !found && waited < 30000; waited += 10) {
        WIN32_FIND_DATAW data;
        const HANDLE search = FindFirstFileW(pattern, &data);
        found = search != INVALID_HANDLE_VALUE;
        if (found)
            FindClose(search);
        else
            Sleep(10);
    }
    if (!found) {
        std::fprintf(stderr, "wintool: no file %ls appeared\n", pattern);
        TerminateProcess(child.hProcess, 1);
        return 1;
    }
    SetConsoleCtrlHandler(ignoreConsoleEvent, TRUE);
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        std::fprintf(stderr, "wintool: cannot send Ctrl-C (error %lu)\n", GetLastError());
        TerminateProcess(child.hProcess, 1);
        return 1;
    }
    DWORD code = 0;
    if (WaitForSingleObject(child.hProcess, 60000) != WAIT_OBJECT_0 || !GetExitCodeProcess(child.hProcess, &code)) {
        std::fprintf(stderr, "wintool: %ls did not end\n", argv[0]);
        TerminateProcess(child.hProcess, 1);
        return 1;
    }
    std::printf("exit 0x%lx\n", code);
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
    if (argc == 5 && std::wcscmp(argv[1], L"resize") == 0)
        return resize(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
    if (argc == 3 && std::wcscmp(argv[1], L"redraw") == 0)
        return redraw(argv[2]);
    if (argc == 7 && std::wcscmp(argv[1], L"dpi") == 0)
        return dpi(argv[2], UINT(_wtoi(argv[3])), UINT(_wtoi(argv[4])), _wtoi(argv[5]), _wtoi(argv[6]));
    if (argc == 3 && std::wcscmp(argv[1], L"gesture") == 0)
        return gesture(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"held") == 0)
        return held(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"press") == 0)
        return press(argv[2], argv[3]);
    if (argc >= 4 && std::wcscmp(argv[1], L"console") == 0)
        return console(UINT(_wtoi(argv[2])), argc - 3, argv + 3);
    if (argc >= 4 && std::wcscmp(argv[1], L"ctrl-c") == 0)
        return ctrlC(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr, "usage: wintool rect TITLE | wintool intl SEPARATOR LZERO AREA | wintool getobject TITLE"
                         " | wintool crash | wintool shortcut FILE.lnk | wintool folders | wintool resize TITLE W H"
                         " | wintool redraw TITLE | wintool dpi TITLE FROM TO DX DY | wintool gesture TITLE"
                         " | wintool held MUTEX | wintool press TITLE TEXT | wintool console CODEPAGE PROGRAM [ARGUMENT ...]"
                         " | wintool ctrl-c PATTERN PROGRAM [ARGUMENT ...]\n");
    return 2;
}
