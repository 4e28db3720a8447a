/*
 * Pure parsers for /proc file text, each reading line by line through istringstream. The stat and
 * meminfo parsers return nothing when the text is unusable. The diskstats and net/dev parsers sum
 * whatever usable lines they find, so empty text gives zero counters. isWholeDisk decides which
 * diskstats devices count toward the disk totals.
 */
#include "core/platform/linux/proc_parsers.h"

#include <sstream>
#include <vector>

namespace ProcParsers {

std::optional<LoadReadings::CpuTimes> parseStat(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Only the aggregate line starts with "cpu " plus a space, so the per-core lines cpu0,
        // cpu1 and so on are skipped.
        if (line.rfind("cpu ", 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(4));
        std::vector<std::uint64_t> v;
        std::uint64_t x = 0;
        // Reading stops at the first token that is not a number.
        while (fields >> x) {
            v.push_back(x);
        }
        if (v.size() < 4) {
            return std::nullopt;
        }
        // Kernels with fewer columns give zero for the missing ones. Example: "cpu 10 2 30 400"
        // gives idle 400, kernel 30+400=430 and user 12.
        v.resize(8, 0);
        const std::uint64_t user = v[0], nice = v[1], system = v[2], idle = v[3], iowait = v[4], irq = v[5],
                            softirq = v[6], steal = v[7];
        LoadReadings::CpuTimes t;
        t.idle = idle + iowait;
        t.kernel = system + irq + softirq + steal + t.idle;
        t.user = user + nice;
        return t;
    }
    return std::nullopt;
}

std::optional<LoadReadings::MemoryStatus> parseMeminfo(const std::string &text)
{
    std::istringstream in(text);
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    std::optional<std::uint64_t> total, available, free, buffers, cached;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // Lines without a key and a number are skipped. The "kB" unit is never read.
        if (!(fields >> key >> value)) {
            continue;
        }
        if (key == "MemTotal:") {
            total = value;
        } else if (key == "MemAvailable:") {
            available = value;
        } else if (key == "MemFree:") {
            free = value;
        } else if (key == "Buffers:") {
            buffers = value;
        } else if (key == "Cached:") {
            cached = value;
        }
    }
    // A zero total would divide by zero in the load computation.
    if (!total || *total == 0) {
        return std::nullopt;
    }
    if (!available) {
        // Kernels before 3.14 have no MemAvailable: approximate it.
        available = free.value_or(0) + buffers.value_or(0) + cached.value_or(0);
    }
    LoadReadings::MemoryStatus m;
    m.totalBytes = *total * 1024;
    // available is capped at total so the used share is never negative. Example: MemTotal 8000 and
    // MemAvailable 2000 give 8192000 bytes total, 2048000 available and a load of 75.
    m.availableBytes = std::min(*available, *total) * 1024;
    m.loadPercent = double(*total - std::min(*available, *total)) * 100.0 / double(*total);
    return m;
}

bool isWholeDisk(const std::string &name)
{
    auto startsWith = [&name](const char *prefix) { return name.rfind(prefix, 0) == 0; };
    if (startsWith("loop") || startsWith("ram") || startsWith("dm-") || startsWith("zram") || startsWith("md")
        || startsWith("sr") || startsWith("fd")) {
        return false;
    }
    if (startsWith("nvme") || startsWith("mmcblk")) {
        // The check looks for a 'p' after the first digit. In nvme0n1 no 'p' follows index 4, so
        // it is a whole disk. In mmcblk0p1 a 'p' sits at index 7, so it is a partition.
        return name.find('p', name.find_first_of("0123456789")) == std::string::npos; // nvme0n1 yes, nvme0n1p1 no
    }
    // sda, vda, xvda, hda: whole disks end in a letter, partitions in a digit.
    return !name.empty() && !(name.back() >= '0' && name.back() <= '9');
}

DiskCounters parseDiskstats(const std::string &text)
{
    DiskCounters c;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        unsigned major = 0, minor = 0;
        std::string name;
        std::uint64_t readsCompleted = 0, readsMerged = 0, sectorsRead = 0, msReading = 0, writesCompleted = 0,
                      writesMerged = 0, sectorsWritten = 0;
        // Lines with fewer than ten leading fields are skipped.
        if (!(fields >> major >> minor >> name >> readsCompleted >> readsMerged >> sectorsRead >> msReading
              >> writesCompleted >> writesMerged >> sectorsWritten)) {
            continue;
        }
        if (!isWholeDisk(name)) {
            continue;
        }
        // Example: 2048 sectors add 1048576 bytes.
        c.bytesRead += sectorsRead * 512;
        c.bytesWritten += sectorsWritten * 512;
    }
    return c;
}

NetCounters parseNetDev(const std::string &text)
{
    NetCounters c;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue; // the two header lines
        }
        std::string name = line.substr(0, colon);
        // Interface names are right-aligned with leading spaces.
        name.erase(0, name.find_first_not_of(' '));
        if (name == "lo") {
            continue;
        }
        std::istringstream fields(line.substr(colon + 1));
        std::uint64_t v[16] = {};
        int n = 0;
        // Field 0 is bytes received. Eight receive columns come first, so field 8 is bytes sent,
        // which is why at least nine fields are required.
        while (n < 16 && fields >> v[n]) {
            ++n;
        }
        if (n < 9) {
            continue;
        }
        c.bytesReceived += v[0];
        c.bytesSent += v[8];
    }
    return c;
}

} // namespace ProcParsers
