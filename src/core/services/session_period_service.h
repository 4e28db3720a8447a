/*
 * Declares the service that opens and closes break, idle and tracking-interrupted periods for a
 * session. It holds references to its repository and clock, so both must outlive it.
 */
#pragma once

#include "models/session_period_model.h"

#include <optional>

class Clock;
class SessionPeriodRepository;

// The tracker's entry points for opening and closing periods.
class SessionPeriodService
{
public:
    SessionPeriodService(SessionPeriodRepository &repository, const Clock &clock);

    void startBreak(qint64 employeeId, qint64 sessionId);
    void endBreak(qint64 sessionId);
    void startIdle(qint64 employeeId, qint64 sessionId);
    void endIdle(qint64 sessionId);
    // Takes an explicit start so an interruption can begin at the last persisted change rather
    // than now.
    void startTrackingInterrupted(qint64 employeeId, qint64 sessionId, const QDateTime &startTime);
    void endTrackingInterrupted(qint64 sessionId, const QDateTime &endTime);
    std::optional<SessionPeriodModel> getOpenTrackingInterruption(qint64 sessionId);
    void closeOpenPeriods(qint64 sessionId, std::optional<QDateTime> at = std::nullopt);

private:
    SessionPeriodRepository &m_repository;
    const Clock &m_clock;
};
