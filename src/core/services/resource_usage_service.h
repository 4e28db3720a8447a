#pragma once

#include "core/platform/scheduler.h"
#include "core/platform/system_load.h"

#include <QCoroTask>

#include <optional>

class Clock;
class ResourceUsageRepository;
class SystemLoadSource;

// Records the machine's load once a minute while a session is working; disk and network rates
// are refreshed every two minutes and carried into the samples in between.
class ResourceUsageService
{
public:
    static constexpr std::chrono::seconds SampleInterval{60};
    static constexpr std::chrono::seconds ThroughputInterval{120};

    ResourceUsageService(ResourceUsageRepository &repository, SystemLoadSource &source, const Clock &clock,
                         Scheduler &scheduler);
    ~ResourceUsageService();

    // Completes after the first sample is stored.
    QCoro::Task<> startMonitoring(qint64 employeeId, qint64 sessionId);
    void stopMonitoring();
    void dispose();

    [[nodiscard]] bool isMonitoring() const { return m_employeeId.has_value(); }
    [[nodiscard]] LoadReadings::Throughput lastThroughput() const { return m_throughput; }

private:
    double readCpuPercent();
    void sample();
    QCoro::Task<> refreshThroughput();

    ResourceUsageRepository &m_repository;
    SystemLoadSource &m_source;
    const Clock &m_clock;
    ScopedTimer m_sampleTimer;
    ScopedTimer m_throughputTimer;
    std::optional<qint64> m_employeeId;
    std::optional<qint64> m_sessionId;
    std::optional<LoadReadings::CpuTimes> m_previousCpu;
    LoadReadings::Throughput m_throughput; // kib/s after division, kept across stops
    bool m_refreshing = false;
};
