/*
 * Builds resource-usage records from CPU, memory and cached disk and network rates, and hands each
 * one to the repository. Two scheduler timers drive it: one calls sample every SampleInterval, and
 * the other refreshes the cached throughput every ThroughputInterval, so samples between refreshes
 * repeat the last rates. A CPU percent needs two consecutive CPU-time readings, so the previous
 * reading is kept between samples and cleared on stop. sample stores nothing until startMonitoring
 * has set an employee id.
 */
#include "core/services/resource_usage_service.h"

#include "core/platform/clock.h"
#include "core/platform/system_load_source.h"
#include "core/utils/log_categories.h"
#include "models/resource_usage_model.h"
#include "repositories/resource_usage_repository.h"

namespace {
// Bytes per mebibyte (1024 × 1024), used to turn memory byte counts into the MB fields; e.g.
// 8589934592 bytes gives 8192.
constexpr double kMb = 1048576.0;
} // namespace

ResourceUsageService::ResourceUsageService(ResourceUsageRepository &repository, SystemLoadSource &source,
                                           const Clock &clock, Scheduler &scheduler)
    : m_repository(repository)
    , m_source(source)
    , m_clock(clock)
    , m_sampleTimer(scheduler)
    , m_throughputTimer(scheduler)
{
}

ResourceUsageService::~ResourceUsageService()
{
    // Stops both timers and any throughput measurement still in flight before the members go away.
    dispose();
}

QCoro::Task<> ResourceUsageService::startMonitoring(qint64 employeeId, qint64 sessionId)
{
    m_employeeId = employeeId;
    m_sessionId = sessionId;
    // Cancelling first means a second call restarts both schedules from now with the new ids.
    m_sampleTimer.cancel();
    m_throughputTimer.cancel();
    // The return value is discarded. With no previous reading it would be 0 anyway, and the sample
    // below then measures CPU over the short span since this call.
    readCpuPercent(); // primes the previous CPU times
    refreshThroughput(); // fired: the first sample carries the last known rates
    sample();
    m_sampleTimer.startPeriodic(SampleInterval, [this] { sample(); });
    m_throughputTimer.startPeriodic(ThroughputInterval, [this] { refreshThroughput(); });
    co_return;
}

void ResourceUsageService::stopMonitoring()
{
    m_sampleTimer.cancel();
    m_throughputTimer.cancel();
    m_source.cancelMeasurement();
    // Clearing the employee id turns sample into a no-op and makes isMonitoring false.
    m_employeeId.reset();
    m_sessionId.reset();
    // Clearing the previous CPU times makes the next start prime afresh instead of comparing
    // across the stopped span.
    m_previousCpu.reset();
}

void ResourceUsageService::dispose()
{
    m_sampleTimer.cancel();
    m_throughputTimer.cancel();
    m_source.cancelMeasurement();
}

double ResourceUsageService::readCpuPercent()
{
    const auto now = m_source.cpuTimes();
    // A failed CPU read returns 0 and leaves the previous reading untouched, so the next
    // successful read is compared with the last good one.
    if (!now) {
        return 0;
    }
    // The first reading after a reset yields 0 because there is nothing to compare it against.
    const double percent = m_previousCpu ? LoadReadings::cpuPercent(*m_previousCpu, *now) : 0;
    m_previousCpu = now;
    return percent;
}

void ResourceUsageService::sample()
{
    // Without an employee id (never started, or stopped) nothing is recorded, so a timer tick that
    // arrives after stop does nothing.
    if (!m_employeeId) {
        return;
    }
    try {
        ResourceUsageModel model;
        model.cpuUsagePercent = readCpuPercent();
        // When memory cannot be read, the memory fields keep the model's defaults and the sample
        // is still saved.
        if (const auto memory = m_source.memory()) {
            model.totalMemoryMb = double(memory->totalBytes) / kMb;
            model.availableMemoryMb = double(memory->availableBytes) / kMb;
            // Used RAM is derived; e.g. 16384 MB total with 6144 MB available gives 10240 MB.
            model.ramUsageMb = model.totalMemoryMb - model.availableMemoryMb;
            model.ramUsagePercent = memory->loadPercent;
        }
        // The rates come from the cached m_throughput rather than a fresh measurement, so they can
        // be up to one ThroughputInterval old.
        model.diskReadSpeedKbps = m_throughput.diskRead;
        model.diskWriteSpeedKbps = m_throughput.diskWrite;
        model.networkUploadSpeedKbps = m_throughput.networkSent;
        model.networkDownloadSpeedKbps = m_throughput.networkReceived;
        model.employeeId = *m_employeeId;
        model.sessionId = m_sessionId;
        model.recordedAt = m_clock.now();
        m_repository.saveUsage(model);
    } catch (const std::exception &error) {
        qCCritical(lcTracking).noquote() << "ResourceUsageService: sample dropped:" << error.what();
    }
}

QCoro::Task<> ResourceUsageService::refreshThroughput()
{
    // A tick that arrives while a measurement is still being awaited returns at once instead of
    // starting a second one.
    if (m_refreshing) {
        co_return;
    }
    m_refreshing = true;
    try {
        const auto measured = co_await m_source.measureThroughput();
        // An empty result keeps the previous rates.
        if (measured) {
            // The brace order must match Throughput's member order (disk read, disk write,
            // received, sent). Each raw value is divided by 1024; e.g. 2048000 becomes 2000.
            m_throughput = {measured->diskRead / 1024.0, measured->diskWrite / 1024.0,
                            measured->networkReceived / 1024.0, measured->networkSent / 1024.0};
        }
    } catch (const std::exception &error) {
        qCWarning(lcTracking).noquote() << "ResourceUsageService: throughput refresh failed:" << error.what();
    }
    // The flag is reset after both success and a caught exception, so a failed refresh does not
    // block later ones.
    m_refreshing = false;
}
