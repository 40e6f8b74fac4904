// SPDX-License-Identifier: MIT
// While quorvexr or quorvexr-odds runs it holds a named mutex in the
// user's session, "Local\quorvexr" (both programs link this file; the mutex
// lives while either holds it). The setup and the uninstaller look for it
// before they touch a file: Windows cannot overwrite or delete an open .exe
// or the DLLs it has loaded, so they ask the player to close quorvexr
// instead, or, silent, leave everything as it is with an exit code of their
// own. The mutex is made while the program starts, by this object, and
// Windows closes it when the process ends, however it ends.
#include <windows.h>

namespace {

const HANDLE runningMutex = CreateMutexW(nullptr, FALSE, L"Local\\quorvexr");

} // namespace
