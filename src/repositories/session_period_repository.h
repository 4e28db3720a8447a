/*
 * Declares the period repository; the DAO and the clock are held by reference and must outlive it.
 */
#pragma once

#include "models/session_period_model.h"

#include <optional>
#include <vector>

class Clock;
class SessionPeriodDao;

// Breaks, idle stretches and interruptions of sessions.
class SessionPeriodRepository
{
public:
    SessionPeriodRepository(SessionPeriodDao &dao, const Clock &clock);

    // type is a free string. The model's TrackingInterrupted and Break constants are the ones the
    // open-period lookups match.
    qint64 startPeriod(qint64 employeeId, qint64 sessionId, const QString &type,
                       std::optional<QDateTime> startTime = std::nullopt);
    void endPeriod(qint64 sessionId, const QString &type, std::optional<QDateTime> endTime = std::nullopt);
    // Hands the DAO the session and a single closing time for its open periods, whatever their
    // type.
    void closeOpenPeriods(qint64 sessionId, std::optional<QDateTime> at = std::nullopt);
    // The newest open interruption of the session.
    std::optional<SessionPeriodModel> getOpenPeriod(qint64 sessionId);
    std::optional<SessionPeriodModel> getOpenBreakPeriod(qint64 sessionId);
    std::vector<SessionPeriodModel> getPeriodsByDateRange(qint64 employeeId, const QDateTime &from, const QDateTime &to);
    std::vector<SessionPeriodModel> getPendingSyncPeriods();
    void markMultipleAsSynced(const std::vector<qint64> &ids);
    void markSyncFailed(qint64 id, const QString &error);

private:
    SessionPeriodDao &m_dao;
    const Clock &m_clock;
};
