// SPDX-License-Identifier: MIT
// A UI Automation client for the tests of the Windows program, run in a
// process of its own as a screen reader is: it reads the window's tree
// through the flat API of uiautomationcore.dll, looked up at run time (Wine
// 8 answers there, but not to CoCreateInstance of CUIAutomation).
//   uiaclient window TITLE       prints "window CONTROLTYPE NAME" for the
//                                window of that title
//   uiaclient tree TITLE         the same, then one line for each child:
//                                "child CONTROLTYPE X Y W H NAME", the
//                                rectangle in screen pixels
//   uiaclient watch TITLE WHAT MS
//                                asks for one name again and again for MS
//                                milliseconds, WHAT "window" the window's,
//                                "message" its first child's (the message
//                                box); prints "ready" after the first
//                                answer, then "answer AT TOOK NAME" for
//                                each: when it was asked and how long the
//                                answer took, in milliseconds
// Control types are UI Automation's numbers (50000 Button, 50006 Image,
// 50020 Text, 50032 Window), 0 where the property has no answer.
//
// It presses nothing: neither Wine 8 nor Wine 10 implements the control
// patterns on the client side (UiaGetPatternProvider, InvokePattern_Invoke).
#include <windows.h>
#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcoreapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "window_by_title.h"

namespace {

// The functions of uiautomationcore.dll that the client uses.
struct Uia {
    HRESULT(WINAPI* nodeFromHandle)(HWND, HUIANODE*);
    HRESULT(WINAPI* getPropertyValue)(HUIANODE, PROPERTYID, VARIANT*);
    HRESULT(WINAPI* navigate)(HUIANODE, NavigateDirection, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
    HRESULT(WINAPI* nodeFromVariant)(VARIANT*, HUIANODE*);
    BOOL(WINAPI* nodeRelease)(HUIANODE);
};

template <class F> bool lookUp(HMODULE dll, const char* name, F& function)
{
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
#endif
    function = reinterpret_cast<F>(GetProcAddress(dll, name));
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif
    if (!function)
        std::fprintf(stderr, "uiaclient: uiautomationcore.dll has no %s\n", name);
    return function != nullptr;
}

bool load(Uia& uia)
{
    HMODULE dll = LoadLibraryW(L"uiautomationcore.dll");
    if (!dll) {
        std::fprintf(stderr, "uiaclient: cannot load uiautomationcore.dll\n");
        return false;
    }
    return lookUp(dll, "UiaNodeFromHandle", uia.nodeFromHandle)
           && lookUp(dll, "UiaGetPropertyValue", uia.getPropertyValue) && lookUp(dll, "UiaNavigate", uia.navigate)
           && lookUp(dll, "UiaHUiaNodeFromVariant", uia.nodeFromVariant)
           && lookUp(dll, "UiaNodeRelease", uia.nodeRelease);
}

// A node's properties, as a screen reader reads them.
struct Element {
    long controlType = 0;
    double rect[4] = {};
    std::wstring name;
};

Element read(const Uia& uia, HUIANODE node)
{
    Element e;
    VARIANT v;
    VariantInit(&v);
    // Qt 6.4 gives it as VT_I4, Qt 6.8 as VT_INT (which Wine 10 hands on
    // as VT_I4 and Wine 8 refuses).
    if (SUCCEEDED(uia.getPropertyValue(node, UIA_ControlTypePropertyId, &v)) && (v.vt == VT_I4 || v.vt == VT_INT))
        e.controlType = v.vt == VT_I4 ? v.lVal : v.intVal;
    VariantClear(&v);
    if (SUCCEEDED(uia.getPropertyValue(node, UIA_NamePropertyId, &v)) && v.vt == VT_BSTR && v.bstrVal)
        e.name = v.bstrVal;
    VariantClear(&v);
    if (SUCCEEDED(uia.getPropertyValue(node, UIA_BoundingRectanglePropertyId, &v)) && v.vt == (VT_ARRAY | VT_R8)
        && v.parray) {
        for (LONG i = 0; i < 4; ++i)
            SafeArrayGetElement(v.parray, &i, &e.rect[i]);
    }
    VariantClear(&v);
    return e;
}

// The node UiaNavigate reached from `from` (null where there is none): the
// first cell of the data it returns.
HUIANODE step(const Uia& uia, HUIANODE from, NavigateDirection direction)
{
    UiaCondition any{ConditionType_True};
    UiaCacheRequest request{&any, TreeScope_Element, nullptr, 0, nullptr, 0, AutomationElementMode_Full};
    SAFEARRAY* data = nullptr;
    BSTR tree = nullptr;
    HUIANODE node = nullptr;
    if (SUCCEEDED(uia.navigate(from, direction, &any, &request, &data, &tree)) && data) {
        LONG first[2] = {0, 0};
        VARIANT cell;
        VariantInit(&cell);
        if (SUCCEEDED(SafeArrayGetElement(data, first, &cell)))
            uia.nodeFromVariant(&cell, &node);
        SafeArrayDestroy(data);
    }
    SysFreeString(tree);
    return node;
}

void print(const char* what, const Element& e, bool withRect)
{
    std::printf("%s %ld", what, e.controlType);
    if (withRect)
        std::printf(" %.0f %.0f %.0f %.0f", e.rect[0], e.rect[1], e.rect[2], e.rect[3]);
    std::printf(" %ls\n", e.name.c_str());
    std::fflush(stdout);
}

// The name of the window or of its first child, asked for and answered
// again and again, each answer timed: a program whose thread does not answer
// meanwhile shows as one long answer.
void watch(const Uia& uia, HUIANODE root, bool message, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    bool ready = false;
    for (DWORD at = 0; at < milliseconds; Sleep(50), at = GetTickCount() - start) {
        HUIANODE node = message ? step(uia, root, NavigateDirection_FirstChild) : root;
        const std::wstring name = node ? read(uia, node).name : L"";
        if (node && node != root)
            uia.nodeRelease(node);
        if (!ready) {
            std::printf("ready\n");
            ready = true;
        }
        std::printf("answer %lu %lu %ls\n", at, GetTickCount() - start - at, name.c_str());
        std::fflush(stdout);
    }
}

int run(int argc, wchar_t* argv[])
{
    const std::wstring command = argc >= 3 ? argv[1] : L"";
    const bool watching = command == L"watch" && argc == 5;
    if (!watching && (argc != 3 || (command != L"window" && command != L"tree"))) {
        std::fprintf(stderr, "usage: uiaclient window TITLE | uiaclient tree TITLE | uiaclient watch TITLE WHAT MS\n");
        return 2;
    }
    Uia uia{};
    if (!load(uia))
        return 1;
    HWND window = windowByTitle(argv[2], "uiaclient");
    if (!window)
        return 1;
    HUIANODE root = nullptr;
    if (FAILED(uia.nodeFromHandle(window, &root)) || !root) {
        std::fprintf(stderr, "uiaclient: UiaNodeFromHandle failed\n");
        return 1;
    }
    if (watching) {
        watch(uia, root, std::wcscmp(argv[3], L"message") == 0, DWORD(_wtoi(argv[4])));
        uia.nodeRelease(root);
        return 0;
    }
    print("window", read(uia, root), false);
    if (command == L"tree") {
        for (HUIANODE child = step(uia, root, NavigateDirection_FirstChild); child;) {
            print("child", read(uia, child), true);
            HUIANODE next = step(uia, child, NavigateDirection_NextSibling);
            uia.nodeRelease(child);
            child = next;
        }
    }
    uia.nodeRelease(root);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    // Rectangles in real screen pixels, whatever the screen's resolution.
    SetProcessDPIAware();
    // A multithreaded apartment: calls into the program's process need no
    // message loop here.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int status = run(argc, argv);
    CoUninitialize();
    return status;
}
