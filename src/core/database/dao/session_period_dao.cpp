/*
 * Records breaks and other typed stretches of a session as rows in session_periods. startPeriod
 * opens them with no end_time, and endPeriod or closeOpenPeriodsForSession closes them through
 * closePeriod, which stores the end time and a whole-second duration from periodLength. Only
 * closed periods are offered for upload; the caller then reports success in batches or failure one
 * row at a time.
 */
#include "core/database/dao/session_period_dao.h"

#include "core/database/dao/sql_list.h"
#include "core/platform/clock.h"

qint64 SessionPeriodDao::startPeriod(qint64 employeeId, qint64 sessionId, const QDateTime &startTime,
                                     const QString &type)
{
    // Only these four fields are present, so the INSERT names only their columns and leaves out
    // every other column.
    SessionPeriodsTableCompanion row;
    row.employeeId = employeeId;
    row.sessionId = sessionId;
    row.startTime = startTime;
    row.type = type;
    return m_db.insert(SessionPeriodsTable::info(), row.columns());
}

std::optional<SessionPeriodsTableData> SessionPeriodDao::getOpenPeriod(qint64 sessionId, const QString &type)
{
    return m_db.selectOne<SessionPeriodsTableData>(
        "SELECT * FROM session_periods WHERE session_id = ? AND type = ? AND end_time IS NULL "
        "ORDER BY start_time DESC LIMIT 1",
        {sessionId, type});
}

void SessionPeriodDao::endPeriod(const QDateTime &endTime, qint64 sessionId, const QString &type)
{
    // Only the newest open period of that type is closed; an older open one of the same type stays
    // open.
    if (const auto open = getOpenPeriod(sessionId, type)) {
        closePeriod(*open, endTime);
    }
}

void SessionPeriodDao::closeOpenPeriodsForSession(qint64 sessionId, const QDateTime &endTime)
{
    // Closes the open periods of every type in the session, each with the same end time.
    const auto open = m_db.select<SessionPeriodsTableData>(
        "SELECT * FROM session_periods WHERE session_id = ? AND end_time IS NULL", {sessionId});
    for (const auto &period : open) {
        closePeriod(period, endTime);
    }
}

qint64 SessionPeriodDao::periodLength(const QDateTime &start, const QDateTime &end)
{
    // msecsTo gives end minus start; an end at or before start yields 0, and 90,500 ms yields 90.
    const qint64 ms = start.msecsTo(end);
    return ms <= 0 ? 0 : ms / 1000;
}

void SessionPeriodDao::closePeriod(const SessionPeriodsTableData &period, const QDateTime &endTime)
{
    // duration_seconds comes from the stored start and the given end, while updated_at is the
    // clock's current time, not endTime.
    m_db.execute("UPDATE session_periods SET end_time = ?, duration_seconds = ?, updated_at = ? WHERE id = ?",
                 {Sql::toSql(endTime), periodLength(period.startTime, endTime), Sql::toSql(m_db.clock().now()),
                  period.id});
}

std::vector<SessionPeriodsTableData> SessionPeriodDao::getPeriodsByDateRange(qint64 employeeId,
                                                                             const QDateTime &from,
                                                                             const QDateTime &to)
{
    return m_db.select<SessionPeriodsTableData>(
        "SELECT * FROM session_periods WHERE employee_id = ? AND start_time >= ? AND start_time <= ? "
        "ORDER BY start_time ASC",
        {employeeId, Sql::toSql(from), Sql::toSql(to)});
}

std::vector<SessionPeriodsTableData> SessionPeriodDao::getPendingSyncPeriods()
{
    // Open periods are held back until they have an end time.
    return m_db.select<SessionPeriodsTableData>(
        "SELECT * FROM session_periods WHERE is_synced = 0 AND end_time IS NOT NULL AND retry_count < 5 "
        "ORDER BY start_time ASC LIMIT 50");
}

void SessionPeriodDao::markMultipleAsSynced(const std::vector<qint64> &ids)
{
    if (ids.empty()) {
        return;
    }
    const std::string sql =
        "UPDATE session_periods SET is_synced = 1 WHERE id IN (" + Sql::placeholders(ids.size()) + ")";
    m_db.execute(sql.c_str(), Sql::idArgs(ids));
}

void SessionPeriodDao::markSyncFailed(qint64 id, const QString &error)
{
    const auto row = m_db.selectOne<SessionPeriodsTableData>("SELECT * FROM session_periods WHERE id = ?", {id});
    if (!row) {
        throw DatabaseError("Session period " + std::to_string(id) + " not found.");
    }
    // This increment is what removes the row from getPendingSyncPeriods once retry_count reaches
    // 5.
    m_db.execute("UPDATE session_periods SET retry_count = ?, sync_error = ? WHERE id = ?",
                 {row->retryCount + 1, error, id});
}

int SessionPeriodDao::deleteSyncedOlderThan(const QDateTime &cutoff)
{
    return m_db.execute(
        "DELETE FROM session_periods WHERE is_synced = 1 AND end_time IS NOT NULL AND start_time < ?",
        {Sql::toSql(cutoff)});
}
