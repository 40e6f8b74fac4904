// SPDX-License-Identifier: MIT
// The two regional settings of the time stamp as Windows reports them, read
// again when Windows announces a change. Qt 6.4 neither refreshes its system
// locale nor sends QEvent::LocaleChange on WM_SETTINGCHANGE, so without this
// a running program would keep the settings of its start.
#include "time_settings.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

namespace quorvexr {

TimeSettings systemTimeSettings()
{
    TimeSettings settings;
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8) > 1)
        settings.separator = QString::fromWCharArray(separator).toStdString();
    DWORD leadingZero = 0;
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITLZERO | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&leadingZero), sizeof leadingZero / sizeof(wchar_t))
        > 0)
        settings.leadingZeroHour = leadingZero == 1;
    return settings;
}

namespace {

// A child of the window, so that it is removed with it; a native event
// filter takes itself off the application when it is destroyed.
class RegionalSettingWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    explicit RegionalSettingWatcher(QWidget* window)
        : QObject(window),
          window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        // Windows sends the notice to every top-level window; the window's own is enough.
        if (msg->message == WM_SETTINGCHANGE && msg->lParam && msg->hwnd == reinterpret_cast<HWND>(window_->winId())
            && wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0)
            QCoreApplication::postEvent(window_, new QEvent(QEvent::LocaleChange));
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void forwardRegionalSettingChanges(QWidget* window) { new RegionalSettingWatcher(window); }

} // namespace quorvexr
