// SPDX-License-Identifier: MIT
#include "program_arguments.h"

#include "utf8.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace quorvexr::odds {

// Turns the command line into UTF-8 strings and such a string back into a path. On Windows argv
// serves only when the wide command line cannot be split; elsewhere its bytes pass through
// unchanged.
std::vector<std::string> programArguments(int argc, char* argv[])
{
#ifdef _WIN32
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
            // The size includes the terminating zero, so "abc" gives 4. A failed conversion gives
            // 0, and one byte is still kept for pop_back to remove.
            std::string arg(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
            arg.pop_back(); // the terminating zero
            args.push_back(std::move(arg));
        }
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path filePath(const std::string& name)
{
#ifdef _WIN32
    // Names from the command line are UTF-8; any other bytes cannot name a file.
    const std::string valid = Utf8::replacingInvalid(name);
    // A u8string makes path read the bytes as UTF-8 instead of the ANSI code page.
    return std::filesystem::path(std::u8string(valid.begin(), valid.end()));
#else
    return std::filesystem::path(name);
#endif
}

} // namespace quorvexr::odds
