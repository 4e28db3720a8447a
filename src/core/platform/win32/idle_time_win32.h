#pragma once

#include <cstdint>

// Windows input idle time, free of Qt so that it cross-compiles with mingw-w64.
namespace IdleTimeWin32 {

// Milliseconds between the last input tick and the current tick count, both unsigned 32-bit
// GetTickCount values; a negative difference (the counter wrapped after about 49.7 days)
// gives zero.
inline std::uint64_t idleMillis(std::uint32_t tickNow, std::uint32_t lastInputTick)
{
    const std::int64_t difference = std::int64_t(tickNow) - std::int64_t(lastInputTick);
    return difference < 0 ? 0 : std::uint64_t(difference);
}

// GetLastInputInfo/GetTickCount; zero when the query fails. Windows only.
std::uint64_t queryIdleMillis();

} // namespace IdleTimeWin32
