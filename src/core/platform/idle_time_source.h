#pragma once

#include <chrono>

// How long the user has not touched keyboard or mouse. Zero on any failure, so that a failure
// never reads as "idle".
class IdleTimeSource
{
public:
    virtual ~IdleTimeSource() = default;
    virtual std::chrono::milliseconds idleTime() = 0;
    // Releases any handle held between reads (the X11 display connection, ...).
    virtual void release() {}
};
