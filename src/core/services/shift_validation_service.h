#pragma once

class Clock;

// Whether a check-in is allowed now: from 09:30:00 to 20:00:00 of today, both ends included.
class ShiftValidationService
{
public:
    explicit ShiftValidationService(const Clock &clock)
        : m_clock(clock)
    {
    }

    [[nodiscard]] bool isWithinShiftWindow() const;

private:
    const Clock &m_clock;
};
