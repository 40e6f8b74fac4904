// SPDX-License-Identifier: MIT
#include "screen_scaling.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace quorvexr {

void keepScreenPixels()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
#ifdef Q_OS_WIN
    if (!IsValidDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
        // Wine: besides version 2, it lacks the non-client scaling that Qt
        // asks for on windows that report per-monitor awareness, and its
        // windows report that unless their thread asks for less.
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_SYSTEM_AWARE);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "windows:dpiawareness=1");
    }
#endif
}

} // namespace quorvexr
