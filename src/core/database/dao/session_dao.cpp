/*
 * Runs every read and write of sessions through the shared AppDatabase. A session is open while
 * logout_time is NULL; closeSession fills it in and sets status LOGOUT, and getUnsyncedSessions
 * offers only closed sessions for upload. The caller then reports results with markMultipleSynced
 * or markSyncFailed. deleteSyncedOlderThan prunes synced sessions only when no row in
 * resource_usage, tracking_events or session_periods is still unsynced for them. The two watch
 * methods deliver a first result at once, then register a callback that re-runs the same query for
 * the "sessions" table.
 */
#include "core/database/dao/session_dao.h"

#include "core/database/dao/sql_list.h"
#include "core/platform/clock.h"

namespace {
// Only open sessions in a working status count, and the oldest login wins when several are open.
constexpr auto kActiveSessionSql =
    "SELECT * FROM sessions WHERE employee_id = ? AND logout_time IS NULL "
    "AND status IN ('ACTIVE', 'BREAK', 'IDLE') ORDER BY login_time ASC LIMIT 1";
// Any open session regardless of status, oldest login first.
constexpr auto kOpenSessionsSql =
    "SELECT * FROM sessions WHERE employee_id = ? AND logout_time IS NULL ORDER BY login_time ASC";
} // namespace

qint64 SessionDao::createSession(const SessionsTableCompanion &row)
{
    return m_db.insert(SessionsTable::info(), row.columns());
}

std::optional<SessionsTableData> SessionDao::getSessionById(qint64 id)
{
    return m_db.selectOne<SessionsTableData>("SELECT * FROM sessions WHERE id = ?", {id});
}

std::vector<SessionsTableData> SessionDao::getSessionsByIds(const std::vector<qint64> &ids)
{
    // An empty id list returns no rows without running SQL; otherwise ids 4, 9, 12 yield "IN (?,
    // ?, ?)".
    if (ids.empty()) {
        return {};
    }
    const std::string sql = "SELECT * FROM sessions WHERE id IN (" + Sql::placeholders(ids.size()) + ")";
    return m_db.select<SessionsTableData>(sql.c_str(), Sql::idArgs(ids));
}

std::optional<SessionsTableData> SessionDao::getActiveSession(qint64 employeeId)
{
    return m_db.selectOne<SessionsTableData>(kActiveSessionSql, {employeeId});
}

QuerySubscription SessionDao::watchActiveSession(qint64 employeeId,
                                                 std::function<void(std::optional<SessionsTableData>)> onResult)
{
    // The current result is delivered synchronously before the subscription exists, so the
    // callback runs at least once even if nothing changes.
    onResult(getActiveSession(employeeId));
    // The lambda captures this, so this DAO must outlive the returned subscription; onResult is
    // copied into the lambda.
    return m_db.watch({QStringLiteral("sessions")},
                      [this, employeeId, onResult]() { onResult(getActiveSession(employeeId)); });
}

std::vector<SessionsTableData> SessionDao::getAllOpenSessions(qint64 employeeId)
{
    return m_db.select<SessionsTableData>(kOpenSessionsSql, {employeeId});
}

QuerySubscription SessionDao::watchAllOpenSessions(qint64 employeeId,
                                                   std::function<void(std::vector<SessionsTableData>)> onResult)
{
    onResult(getAllOpenSessions(employeeId));
    return m_db.watch({QStringLiteral("sessions")},
                      [this, employeeId, onResult]() { onResult(getAllOpenSessions(employeeId)); });
}

std::vector<SessionsTableData> SessionDao::getSessionsByDateRange(qint64 employeeId, const QDateTime &from,
                                                                  const QDateTime &to)
{
    // Both bounds are inclusive and compared as epoch seconds, so any fraction of a second in from
    // or to is dropped first.
    return m_db.select<SessionsTableData>(
        "SELECT * FROM sessions WHERE employee_id = ? AND login_time >= ? AND login_time <= ? "
        "ORDER BY login_time DESC LIMIT 2000",
        {employeeId, Sql::toSql(from), Sql::toSql(to)});
}

void SessionDao::updateStatus(qint64 id, const QString &status)
{
    m_db.execute("UPDATE sessions SET status = ?, updated_at = ? WHERE id = ?",
                 {status, Sql::toSql(m_db.clock().now()), id});
}

void SessionDao::updateDurations(qint64 id, qint64 workSeconds, qint64 breakSeconds, qint64 idleSeconds)
{
    m_db.execute("UPDATE sessions SET total_work_seconds = ?, total_break_seconds = ?, "
                 "total_idle_seconds = ?, updated_at = ? WHERE id = ?",
                 {workSeconds, breakSeconds, idleSeconds, Sql::toSql(m_db.clock().now()), id});
}

void SessionDao::closeSession(qint64 id, std::optional<QDateTime> logoutTime)
{
    // A single now serves both as the default logout time and as updated_at.
    const QDateTime now = m_db.clock().now();
    // The logout_time IS NULL guard keeps the first logout time and status when a session is
    // closed twice.
    m_db.execute("UPDATE sessions SET logout_time = ?, status = 'LOGOUT', updated_at = ? "
                 "WHERE id = ? AND logout_time IS NULL",
                 {Sql::toSql(logoutTime.value_or(now)), Sql::toSql(now), id});
}

std::vector<SessionsTableData> SessionDao::getUnsyncedSessions()
{
    // Open sessions are never offered for upload, and rows with 5 or more failed attempts are
    // skipped.
    return m_db.select<SessionsTableData>("SELECT * FROM sessions WHERE is_synced = 0 AND logout_time IS NOT NULL "
                                          "AND retry_count < 5 ORDER BY login_time ASC LIMIT 50");
}

void SessionDao::markMultipleSynced(const std::vector<qint64> &ids)
{
    if (ids.empty()) {
        return;
    }
    const std::string sql = "UPDATE sessions SET is_synced = 1 WHERE id IN (" + Sql::placeholders(ids.size()) + ")";
    m_db.execute(sql.c_str(), Sql::idArgs(ids));
}

void SessionDao::markSyncFailed(qint64 id, const QString &error)
{
    // The current retry_count is read and written back plus one; a missing id throws rather than
    // updating nothing.
    const auto row = getSessionById(id);
    if (!row) {
        throw DatabaseError("Session " + std::to_string(id) + " not found.");
    }
    m_db.execute("UPDATE sessions SET retry_count = ?, sync_error = ?, updated_at = ? WHERE id = ?",
                 {row->retryCount + 1, error, Sql::toSql(m_db.clock().now()), id});
}

int SessionDao::deleteSyncedOlderThan(const QDateTime &cutoff)
{
    // The NOT EXISTS clauses keep a session while any of its rows in the three child tables is
    // unsynced. The statement uses the numbered ?1 and passes "sessions" as the changed table, the
    // same name both watch methods subscribe to.
    return m_db.customUpdate(QStringLiteral(
                                 "DELETE FROM sessions WHERE is_synced = 1 AND logout_time IS NOT NULL "
                                 "AND login_time < ?1 "
                                 "AND NOT EXISTS (SELECT 1 FROM resource_usage r "
                                 "WHERE r.session_id = sessions.id AND r.is_synced = 0) "
                                 "AND NOT EXISTS (SELECT 1 FROM tracking_events t "
                                 "WHERE t.session_id = sessions.id AND t.is_synced = 0) "
                                 "AND NOT EXISTS (SELECT 1 FROM session_periods p "
                                 "WHERE p.session_id = sessions.id AND p.is_synced = 0)"),
                             {Sql::toSql(cutoff)}, {QStringLiteral("sessions")});
}
