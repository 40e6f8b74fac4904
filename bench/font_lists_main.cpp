// SPDX-License-Identifier: MIT
// What Windows' font lists cost a process that makes them, each timed once,
// in this order: GDI's lookup of one family ("Bodoni MT"), GDI's first
// enumeration of every family (Qt's font database made it for bitmap
// fonts), then DirectWrite's system font collection in the typographic
// family model (Qt's font database listed its families by name) and in the
// weight-stretch-style model (GDI interop and font fallback use it). The
// figures of bench/README.md's start among many fonts; run beside nothing.
// Usage: bench_font_lists.exe
#include <windows.h>

#include <dwrite_3.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int CALLBACK countFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return 1;
}

// Faces GDI enumerates for that family (empty: every family), and the time it took.
void enumerate(const wchar_t* family, const char* what)
{
    HDC screen = GetDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    int faces = 0;
    const auto start = Clock::now();
    EnumFontFamiliesExW(screen, &wanted, countFace, reinterpret_cast<LPARAM>(&faces), 0);
    std::printf("%s: %d faces in %.1f ms\n", what, faces, msSince(start));
    ReleaseDC(nullptr, screen);
}

} // namespace

int main()
{
    enumerate(L"Bodoni MT", "GDI, one family");
    enumerate(L"", "GDI, every family");

    IDWriteFactory6* factory = nullptr;
    if (FAILED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory6),
                                   reinterpret_cast<IUnknown**>(&factory)))) {
        std::fprintf(stderr, "no IDWriteFactory6\n");
        return 1;
    }
    auto start = Clock::now();
    IDWriteFontCollection2* typographic = nullptr;
    if (FAILED(factory->GetSystemFontCollection(FALSE, DWRITE_FONT_FAMILY_MODEL_TYPOGRAPHIC, &typographic)))
        return 1;
    std::printf("DirectWrite, typographic collection: %u families in %.1f ms\n", typographic->GetFontFamilyCount(),
                msSince(start));
    start = Clock::now();
    IDWriteFontCollection* weightStretchStyle = nullptr;
    if (FAILED(static_cast<IDWriteFactory*>(factory)->GetSystemFontCollection(&weightStretchStyle, FALSE)))
        return 1;
    std::printf("DirectWrite, weight-stretch-style collection: %u families in %.1f ms\n",
                weightStretchStyle->GetFontFamilyCount(), msSince(start));
    weightStretchStyle->Release();
    typographic->Release();
    factory->Release();
    return 0;
}
