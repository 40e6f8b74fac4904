// SPDX-License-Identifier: MIT
#include "choose_platform.h"

#include <QByteArray>
#include <QtGlobal>

void quorvexr::choosePlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland"); // Qt tries each in turn
#endif
}
