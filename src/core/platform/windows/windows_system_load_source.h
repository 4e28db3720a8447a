#pragma once

#include "core/platform/system_load_source.h"

#include <QPointer>

class QProcess;

// GetSystemTimes, GlobalMemoryStatusEx and one "powershell.exe" Get-Counter run per
// throughput refresh, killed after 20 seconds.
class WindowsSystemLoadSource final : public SystemLoadSource
{
public:
    static constexpr int CounterTimeoutMs = 20000;

    std::optional<LoadReadings::CpuTimes> cpuTimes() override;
    std::optional<LoadReadings::MemoryStatus> memory() override;
    QCoro::Task<std::optional<LoadReadings::Throughput>> measureThroughput() override;
    void cancelMeasurement() override;

private:
    QPointer<QProcess> m_process;
};
