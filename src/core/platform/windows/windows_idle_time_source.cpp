/*
 * Converts the Win32 idle query's millisecond count into a chrono duration.
 */
#include "core/platform/windows/windows_idle_time_source.h"

#include "core/platform/win32/idle_time_win32.h"

std::chrono::milliseconds WindowsIdleTimeSource::idleTime()
{
    return std::chrono::milliseconds(IdleTimeWin32::queryIdleMillis());
}
