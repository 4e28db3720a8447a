#pragma once

#include "core/platform/idle_time_source.h"

// GetLastInputInfo/GetTickCount; nothing to release between reads.
class WindowsIdleTimeSource final : public IdleTimeSource
{
public:
    std::chrono::milliseconds idleTime() override;
};
