/*
 * Windows load helpers. counterScript returns PowerShell text that samples disk and network rate
 * counters with Get-Counter and prints Path/CookedValue pairs as compact JSON. parseCounterSamples
 * sums those samples into a Throughput, or sets an error and leaves the throughput unset. On
 * Windows, readSystemTimes and readMemoryStatus wrap GetSystemTimes and GlobalMemoryStatusEx.
 */
#include "core/platform/win32/system_load_win32.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#ifdef _WIN32
#include <windows.h>
#endif

namespace SystemLoadWin32 {

std::string counterScript()
{
    // "Stop" turns any counter error into a terminating error instead of partial output. Network
    // Interface(*) yields one sample per adapter, and the parser adds them up.
    return "$ErrorActionPreference = \"Stop\"\n"
           "$result = Get-Counter -Counter @('\\PhysicalDisk(_Total)\\Disk Read Bytes/sec',"
           "'\\PhysicalDisk(_Total)\\Disk Write Bytes/sec','\\Network Interface(*)\\Bytes Received/sec',"
           "'\\Network Interface(*)\\Bytes Sent/sec')\n"
           "$result.CounterSamples | Select-Object Path, CookedValue | ConvertTo-Json -Compress\n";
}

CounterResult parseCounterSamples(const std::string &json)
{
    CounterResult result;
    // With exceptions disabled, bad text yields a discarded value instead of a throw.
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        result.error = "counter output is not JSON";
        return result;
    }
    if (parsed.is_object()) {
        // ConvertTo-Json prints a single sample as a bare object, so wrapping it lets one loop
        // handle both shapes.
        parsed = nlohmann::json::array({parsed});
    }
    if (!parsed.is_array()) {
        result.error = "counter output is neither a list nor an object";
        return result;
    }
    LoadReadings::Throughput totals;
    for (const auto &sample : parsed) {
        // One malformed sample fails the whole result, and no partial totals are returned.
        if (!sample.is_object() || !sample.contains("Path") || !sample["Path"].is_string() ||
            !sample.contains("CookedValue") || !sample["CookedValue"].is_number()) {
            result.error = "a counter sample has no text Path or no numeric CookedValue";
            return result;
        }
        std::string path = sample["Path"].get<std::string>();
        // Lower-casing makes the path matching ignore case.
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const double value = sample["CookedValue"].get<double>();
        // Samples matching no phrase are ignored. Example: two adapters receiving 100 and 50 give
        // networkReceived 150.
        if (path.find("disk read bytes") != std::string::npos) {
            totals.diskRead += value;
        } else if (path.find("disk write bytes") != std::string::npos) {
            totals.diskWrite += value;
        } else if (path.find("bytes received") != std::string::npos) {
            totals.networkReceived += value;
        } else if (path.find("bytes sent") != std::string::npos) {
            totals.networkSent += value;
        }
    }
    result.throughput = totals;
    return result;
}

#ifdef _WIN32
std::optional<LoadReadings::CpuTimes> readSystemTimes()
{
    FILETIME idle{}, kernel{}, user{};
    if (!GetSystemTimes(&idle, &kernel, &user)) {
        return std::nullopt;
    }
    // GetSystemTimes counts in 100-nanosecond units, and its kernel time already includes idle
    // time, as CpuTimes expects.
    return LoadReadings::CpuTimes{combine(idle.dwLowDateTime, idle.dwHighDateTime),
                                combine(kernel.dwLowDateTime, kernel.dwHighDateTime),
                                combine(user.dwLowDateTime, user.dwHighDateTime)};
}

std::optional<LoadReadings::MemoryStatus> readMemoryStatus()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(MEMORYSTATUSEX); // 64 bytes
    if (!GlobalMemoryStatusEx(&status)) {
        return std::nullopt;
    }
    // dwMemoryLoad is already a whole percentage from 0 to 100.
    return LoadReadings::MemoryStatus{status.ullTotalPhys, status.ullAvailPhys, double(status.dwMemoryLoad)};
}
#endif

} // namespace SystemLoadWin32
