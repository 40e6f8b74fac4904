// SPDX-License-Identifier: MIT
// The shown top-level window of a title, for the Windows test helpers: they
// start while the program under test is still opening its window.
#pragma once

#include <windows.h>

#include <cstdio>

// Waits up to 30 s for it; null, with a message naming the helper, if it never shows.
inline HWND windowByTitle(const wchar_t* title, const char* helper)
{
    HWND window = nullptr;
    for (int i = 0; i < 300 && !(window && IsWindowVisible(window)); ++i) {
        window = FindWindowW(nullptr, title);
        Sleep(100);
    }
    if (!window)
        std::fprintf(stderr, "%s: no window titled %ls\n", helper, title);
    return window;
}
