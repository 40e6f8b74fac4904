// SPDX-License-Identifier: MIT
// The command line and file names in UTF-8 on every system. Windows gives
// main its arguments in the ANSI code page, which cannot hold every name
// (a log in a folder of a user named in another script) and is not UTF-8,
// so there they come from the wide command line, and names are opened as
// the wide names they are.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvexr::odds {

// The arguments without the program's name.
std::vector<std::string> programArguments(int argc, char* argv[]);

// The file that a name of the command line names: its bytes on Linux, its
// UTF-8 on Windows.
std::filesystem::path filePath(const std::string& name);

} // namespace quorvexr::odds
