#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sessions_table.h"

#include <functional>
#include <optional>
#include <vector>

// Reads and writes "sessions". Every statement runs on the one connection, in call order.
class SessionDao
{
public:
    explicit SessionDao(AppDatabase &db)
        : m_db(db)
    {
    }

    qint64 createSession(const SessionsTableCompanion &row);
    std::optional<SessionsTableData> getSessionById(qint64 id);
    std::vector<SessionsTableData> getSessionsByIds(const std::vector<qint64> &ids);
    // The oldest open session in a working status ("ACTIVE", "BREAK", "IDLE").
    std::optional<SessionsTableData> getActiveSession(qint64 employeeId);
    QuerySubscription watchActiveSession(qint64 employeeId,
                                         std::function<void(std::optional<SessionsTableData>)> onResult);
    std::vector<SessionsTableData> getAllOpenSessions(qint64 employeeId);
    QuerySubscription watchAllOpenSessions(qint64 employeeId,
                                           std::function<void(std::vector<SessionsTableData>)> onResult);
    // Sessions that started within [from, to], newest first, at most 2000.
    std::vector<SessionsTableData> getSessionsByDateRange(qint64 employeeId, const QDateTime &from,
                                                          const QDateTime &to);
    void updateStatus(qint64 id, const QString &status);
    void updateDurations(qint64 id, qint64 workSeconds, qint64 breakSeconds, qint64 idleSeconds);
    // Closes an open session with status "LOGOUT"; an already closed one is left alone.
    void closeSession(qint64 id, std::optional<QDateTime> logoutTime = std::nullopt);

    // Sync bookkeeping.
    std::vector<SessionsTableData> getUnsyncedSessions();
    void markMultipleSynced(const std::vector<qint64> &ids);
    void markSyncFailed(qint64 id, const QString &error);
    int deleteSyncedOlderThan(const QDateTime &cutoff);

private:
    AppDatabase &m_db;
};
