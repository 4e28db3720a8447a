#include "core/platform/win32/idle_time_win32.h"

#ifdef _WIN32
#include <windows.h>

std::uint64_t IdleTimeWin32::queryIdleMillis()
{
    LASTINPUTINFO info{};
    info.cbSize = sizeof(LASTINPUTINFO); // 8 bytes: the size, then the last-input tick
    if (!GetLastInputInfo(&info)) {
        return 0;
    }
    return idleMillis(GetTickCount(), info.dwTime);
}
#endif
