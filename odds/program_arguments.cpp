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
    const std::filesystem::path path(std::u8string(valid.begin(), valid.end()));
    // Windows takes a name longer than MAX_PATH (a temporary name beside it
    // included, "NAME.3f9a1c07.part") only in its \\?\ form, which is
    // absolute and taken as it is, without "." and ".." or "/".
    constexpr std::size_t temporarySuffix = 14;
    std::error_code unknown;
    const std::wstring full = std::filesystem::absolute(path, unknown).make_preferred().native();
    if (unknown || full.size() + temporarySuffix < MAX_PATH || full.starts_with(L"\\\\?\\")
        || full.starts_with(L"\\\\.\\"))
        return path;
    return full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
#else
    return std::filesystem::path(name);
#endif
}

} // namespace quorvexr::odds
