#pragma once

#include "core/platform/scheduler.h"
#include "core/platform/system_load_source.h"

#include <QString>

// Machine load from /proc: CPU times, memory, and disk and network rates over a one-second
// window.
class ProcSystemLoadSource final : public SystemLoadSource
{
public:
    explicit ProcSystemLoadSource(Scheduler &scheduler, QString procRoot = QStringLiteral("/proc"));

    std::optional<LoadReadings::CpuTimes> cpuTimes() override;
    std::optional<LoadReadings::MemoryStatus> memory() override;
    QCoro::Task<std::optional<LoadReadings::Throughput>> measureThroughput() override;
    void cancelMeasurement() override { ++m_generation; }

private:
    std::string read(const char *relativePath) const;

    Scheduler &m_scheduler;
    QString m_root;
    int m_generation = 0;
};
