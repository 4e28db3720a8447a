#pragma once

#include <QDateTime>

// Every read of the current time goes through a Clock so that tests can run a whole
// working day on a virtual clock in milliseconds.
class Clock
{
public:
    virtual ~Clock() = default;
    // Current local date-time.
    [[nodiscard]] virtual QDateTime now() const = 0;
};
