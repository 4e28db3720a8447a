#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/session_periods_table.h"

#include <optional>
#include <vector>

// Reads and writes "session_periods": breaks, idle stretches and tracking interruptions.
class SessionPeriodDao
{
public:
    explicit SessionPeriodDao(AppDatabase &db)
        : m_db(db)
    {
    }

    qint64 startPeriod(qint64 employeeId, qint64 sessionId, const QDateTime &startTime, const QString &type);
    // The newest open period of that type in the session.
    std::optional<SessionPeriodsTableData> getOpenPeriod(qint64 sessionId, const QString &type);
    // Closes the newest open period of that type; nothing when there is none.
    void endPeriod(const QDateTime &endTime, qint64 sessionId, const QString &type);
    void closeOpenPeriodsForSession(qint64 sessionId, const QDateTime &endTime);
    std::vector<SessionPeriodsTableData> getPeriodsByDateRange(qint64 employeeId, const QDateTime &from,
                                                               const QDateTime &to);

    // Sync bookkeeping.
    std::vector<SessionPeriodsTableData> getPendingSyncPeriods();
    void markMultipleAsSynced(const std::vector<qint64> &ids);
    void markSyncFailed(qint64 id, const QString &error);
    int deleteSyncedOlderThan(const QDateTime &cutoff);

    // Whole seconds from start to end, the fraction dropped; never negative.
    [[nodiscard]] static qint64 periodLength(const QDateTime &start, const QDateTime &end);

private:
    void closePeriod(const SessionPeriodsTableData &period, const QDateTime &endTime);

    AppDatabase &m_db;
};
