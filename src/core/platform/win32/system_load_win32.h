#pragma once

#include "core/platform/system_load.h"

#include <optional>
#include <string>

// Windows load counters, free of Qt so that they cross-compile with mingw-w64.
namespace SystemLoadWin32 {

// A FILETIME as one 64-bit count of 100-nanosecond units.
inline std::uint64_t combine(std::uint32_t low, std::uint32_t high)
{
    return (std::uint64_t(high) << 32) | low;
}

// The PowerShell script that samples the four disk and network counters once.
std::string counterScript();

struct CounterResult
{
    std::optional<LoadReadings::Throughput> throughput; // bytes per second
    std::string error;                                // why there is none
};
// Reads Get-Counter's "Path"/"CookedValue" JSON (a list, or a single object); network
// values of every interface are summed.
CounterResult parseCounterSamples(const std::string &json);

// Windows only.
std::optional<LoadReadings::CpuTimes> readSystemTimes();
std::optional<LoadReadings::MemoryStatus> readMemoryStatus();

} // namespace SystemLoadWin32
