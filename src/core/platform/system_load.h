#pragma once

#include <cstdint>

// Raw machine-load readings, shared by the platform implementations (kept free of Qt so the
// Windows layer builds without it).
namespace LoadReadings {

// Cumulative CPU times in the platform's unit; kernel time includes idle time, as Windows
// reports it.
struct CpuTimes
{
    std::uint64_t idle = 0;
    std::uint64_t kernel = 0;
    std::uint64_t user = 0;
};

struct MemoryStatus
{
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
    double loadPercent = 0;
};

// Bytes per second.
struct Throughput
{
    double diskRead = 0;
    double diskWrite = 0;
    double networkReceived = 0;
    double networkSent = 0;
};

// Busy share of the interval between two readings, 0..100; 0 when nothing elapsed.
inline double cpuPercent(const CpuTimes &previous, const CpuTimes &now)
{
    const double total = double(std::int64_t(now.kernel - previous.kernel)) + double(std::int64_t(now.user - previous.user));
    if (total <= 0) {
        return 0;
    }
    const double busy = total - double(std::int64_t(now.idle - previous.idle));
    const double percent = busy / total * 100.0;
    return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

} // namespace LoadReadings
