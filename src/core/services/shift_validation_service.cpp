/*
 * Builds both bounds on the injected clock's current date, so only the time of day decides the
 * answer.
 */
#include "core/services/shift_validation_service.h"

#include "core/platform/clock.h"

bool ShiftValidationService::isWithinShiftWindow() const
{
    const QDateTime now = m_clock.now();
    const QDateTime start(now.date(), QTime(9, 30));
    const QDateTime end(now.date(), QTime(20, 0));
    return now >= start && now <= end;
}
