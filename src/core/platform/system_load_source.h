#pragma once

#include "core/platform/system_load.h"

#include <QCoroTask>

#include <optional>

// The operating system's load counters.
class SystemLoadSource
{
public:
    virtual ~SystemLoadSource() = default;
    // None when the counters cannot be read.
    virtual std::optional<LoadReadings::CpuTimes> cpuTimes() = 0;
    virtual std::optional<LoadReadings::MemoryStatus> memory() = 0;
    // Disk and network rates over a short window; none (the caller keeps its last values) when
    // the measurement fails or is cancelled.
    virtual QCoro::Task<std::optional<LoadReadings::Throughput>> measureThroughput() = 0;
    // Ends a running measurement (kills the counter process where there is one).
    virtual void cancelMeasurement() = 0;
};
