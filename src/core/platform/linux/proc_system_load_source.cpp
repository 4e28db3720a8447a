/*
 * Reads files under m_root and passes their text to ProcParsers. measureThroughput reads the disk
 * and network counters, sleeps one second on the scheduler, then reads them again. The differences
 * over that one second are the bytes-per-second rates. cancelMeasurement bumps m_generation, so a
 * measurement that is still sleeping returns nothing.
 */
#include "core/platform/linux/proc_system_load_source.h"

#include "core/platform/linux/proc_parsers.h"

#include <QFile>

#include <chrono>

using namespace std::chrono_literals;

ProcSystemLoadSource::ProcSystemLoadSource(Scheduler &scheduler, QString procRoot)
    : m_scheduler(scheduler)
    , m_root(std::move(procRoot))
{
}

std::string ProcSystemLoadSource::read(const char *relativePath) const
{
    QFile file(m_root + QLatin1Char('/') + QLatin1String(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file gives empty text, which the parsers turn into nothing or zero counters.
        return {};
    }
    return file.readAll().toStdString(); // /proc files report size 0: read until the end
}

std::optional<LoadReadings::CpuTimes> ProcSystemLoadSource::cpuTimes()
{
    return ProcParsers::parseStat(read("stat"));
}

std::optional<LoadReadings::MemoryStatus> ProcSystemLoadSource::memory()
{
    return ProcParsers::parseMeminfo(read("meminfo"));
}

QCoro::Task<std::optional<LoadReadings::Throughput>> ProcSystemLoadSource::measureThroughput()
{
    // A cancelMeasurement() call during the sleep changes m_generation, and that change is how
    // cancellation is detected.
    const int generation = m_generation;
    const auto disk0 = ProcParsers::parseDiskstats(read("diskstats"));
    const auto net0 = ProcParsers::parseNetDev(read("net/dev"));
    co_await m_scheduler.sleep(1s);
    if (generation != m_generation) {
        co_return std::nullopt; // cancelled while waiting
    }
    const auto disk1 = ProcParsers::parseDiskstats(read("diskstats"));
    const auto net1 = ProcParsers::parseNetDev(read("net/dev"));
    auto rate = [](std::uint64_t before, std::uint64_t after) {
        // The window is exactly one second, so the difference is already in bytes per second.
        return after >= before ? double(after - before) : 0.0; // a counter reset reads as no traffic
    };
    co_return LoadReadings::Throughput{rate(disk0.bytesRead, disk1.bytesRead), rate(disk0.bytesWritten, disk1.bytesWritten),
                                     rate(net0.bytesReceived, net1.bytesReceived), rate(net0.bytesSent, net1.bytesSent)};
}
