// SPDX-License-Identifier: MIT
// The pause on Windows. Qt's UI Automation provider lives in this thread's
// single-threaded COM apartment: a client's calls reach it as messages to
// COM's own window, which a plain sleep would leave unanswered until the
// pause is over. CoWaitForMultipleHandles waits as COM itself waits in
// such an apartment: it dispatches those calls and, without
// COWAIT_DISPATCH_WINDOW_MESSAGES, no input, timer or paint message of the
// program's windows; the program's own posted events wait as well.
#include "blocking_sleep.h"

#include <windows.h>

#include <objbase.h>

namespace quorvexr {

void blockingSleep(std::chrono::milliseconds duration)
{
    // An event nobody sets: each wait ends by its time-out, or earlier
    // after a call was answered.
    const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            break;
        DWORD index = 0;
        const HRESULT waited = never ? CoWaitForMultipleHandles(COWAIT_DISPATCH_CALLS, DWORD(left.count()), 1,
                                                                const_cast<HANDLE*>(&never), &index)
                                     : E_HANDLE;
        // RPC_S_CALLPENDING: the time is up. Without a COM apartment (or an
        // event) there is nobody to answer: a plain sleep does.
        if (FAILED(waited) && waited != RPC_S_CALLPENDING) {
            Sleep(DWORD(left.count()));
            break;
        }
    }
    if (never)
        CloseHandle(never);
}

} // namespace quorvexr
