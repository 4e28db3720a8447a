#pragma once

#include "core/platform/system_load.h"

#include <optional>
#include <string>

// Readers of the Linux /proc files the load sampler uses. Pure functions over the file text.
namespace ProcParsers {

// /proc/stat "cpu" line, in clock ticks: idle = idle + iowait; kernel = system + irq + softirq
// + steal + idle (kernel time includes idle time, as Windows reports it); user = user + nice.
std::optional<LoadReadings::CpuTimes> parseStat(const std::string &text);

// /proc/meminfo: MemTotal and MemAvailable (kB); the load is the used share in percent.
std::optional<LoadReadings::MemoryStatus> parseMeminfo(const std::string &text);

struct DiskCounters
{
    std::uint64_t bytesRead = 0;
    std::uint64_t bytesWritten = 0;
};
// /proc/diskstats: sectors (512 bytes) read and written by whole disks; partitions, loop,
// ram and device-mapper devices are skipped so nothing is counted twice.
DiskCounters parseDiskstats(const std::string &text);

struct NetCounters
{
    std::uint64_t bytesReceived = 0;
    std::uint64_t bytesSent = 0;
};
// /proc/net/dev: bytes of every interface except the loopback.
NetCounters parseNetDev(const std::string &text);

// Whether a /proc/diskstats device name is a whole disk worth counting.
bool isWholeDisk(const std::string &name);

} // namespace ProcParsers
