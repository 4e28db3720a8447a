#pragma once

#include "core/database/app_database.h"
#include "models/session_model.h"

#include <functional>
#include <optional>
#include <vector>

class Clock;
class SessionDao;

// Reads and writes work sessions, and chooses the one session an employee is on when several
// are open.
class SessionRepository
{
public:
    SessionRepository(SessionDao &dao, const Clock &clock);

    // The open-session choice, with its log lines.
    std::optional<SessionModel> getOpenSession(qint64 employeeId);
    // The same choice, silently.
    std::optional<SessionModel> getCurrentSession(qint64 employeeId);
    QuerySubscription watchCurrentSession(qint64 employeeId, std::function<void(std::optional<SessionModel>)> onResult);
    std::optional<SessionModel> getActiveSession(qint64 employeeId);
    QuerySubscription watchActiveSession(qint64 employeeId, std::function<void(std::optional<SessionModel>)> onResult);
    std::optional<SessionModel> getSessionById(qint64 id);
    std::vector<SessionModel> getSessionsByIds(const std::vector<qint64> &ids);
    std::vector<SessionModel> getSessionsInRange(qint64 employeeId, const QDateTime &from, const QDateTime &to);
    std::vector<SessionModel> getUnsyncedSessions();
    qint64 createSession(const SessionModel &model);
    void closeSession(qint64 id, std::optional<QDateTime> at = std::nullopt);
    void markMultipleSynced(const std::vector<qint64> &ids);
    void markSyncFailed(qint64 id, const QString &error);

    [[nodiscard]] static bool isWorkingStatus(const QString &status);
    // Steps 1 and 3 of the choice over already-read open sessions (oldest first).
    [[nodiscard]] static std::optional<SessionsTableData> choose(const std::vector<SessionsTableData> &open);

private:
    SessionDao &m_dao;
    const Clock &m_clock;
};
