/*
 * Binds the "session_periods" table to its full-row and partial-row structs. fromStatement reads a
 * selected row by column name. columns() lists a companion's fields by column name for writes.
 * info() supplies the schema text and the columns an insert must name. The column strings in all
 * three places must stay identical.
 */
#include "core/database/tables/session_periods_table.h"

#include <SQLiteCpp/Statement.h>

// Each of the fourteen columns is found by name, so the SELECT may order them freely but must
// include every one; a missing name makes getColumnIndex throw.
SessionPeriodsTableData SessionPeriodsTableData::fromStatement(SQLite::Statement &statement) {
    SessionPeriodsTableData row;
    row.id = Sql::read<qint64>(statement, statement.getColumnIndex("id"));
    row.serverPeriodId =
        Sql::read<std::optional<qint64>>(statement, statement.getColumnIndex("server_period_id"));
    row.employeeId = Sql::read<qint64>(statement, statement.getColumnIndex("employee_id"));
    row.sessionId = Sql::read<qint64>(statement, statement.getColumnIndex("session_id"));
    row.type = Sql::read<QString>(statement, statement.getColumnIndex("type"));
    row.startTime = Sql::read<QDateTime>(statement, statement.getColumnIndex("start_time"));
    // end_time and duration_seconds are nullable in the schema, so a row can be stored before
    // either value is known.
    row.endTime = Sql::read<std::optional<QDateTime>>(statement, statement.getColumnIndex("end_time"));
    row.durationSeconds =
        Sql::read<std::optional<qint64>>(statement, statement.getColumnIndex("duration_seconds"));
    row.remarks = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("remarks"));
    row.isSynced = Sql::read<bool>(statement, statement.getColumnIndex("is_synced"));
    row.retryCount = Sql::read<qint64>(statement, statement.getColumnIndex("retry_count"));
    row.syncError = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("sync_error"));
    row.createdAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("created_at"));
    row.updatedAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("updated_at"));
    return row;
}

// Field order follows the table. When a column is added, it needs an entry here with the same
// spelling as in the CREATE statement.
Sql::ColumnList SessionPeriodsTableCompanion::columns() const {
    Sql::ColumnList list;
    list.add("id", id);
    list.add("server_period_id", serverPeriodId);
    list.add("employee_id", employeeId);
    list.add("session_id", sessionId);
    list.add("type", type);
    list.add("start_time", startTime);
    list.add("end_time", endTime);
    list.add("duration_seconds", durationSeconds);
    list.add("remarks", remarks);
    list.add("is_synced", isSynced);
    list.add("retry_count", retryCount);
    list.add("sync_error", syncError);
    list.add("created_at", createdAt);
    list.add("updated_at", updatedAt);
    return list;
}

// Only employee_id, session_id, type and start_time must be given on insert. server_period_id,
// end_time, duration_seconds, remarks and sync_error may be NULL. is_synced, retry_count,
// created_at and updated_at default to 0, 0 and the current Unix seconds. The CHECK rejects any
// is_synced value other than 0 or 1.
const TableInfo &SessionPeriodsTable::info() {
    static const TableInfo table{
        "session_periods",
        R"sql(CREATE TABLE IF NOT EXISTS "session_periods" (
            "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
            "server_period_id" INTEGER NULL,
            "employee_id" INTEGER NOT NULL,
            "session_id" INTEGER NOT NULL,
            "type" TEXT NOT NULL,
            "start_time" INTEGER NOT NULL,
            "end_time" INTEGER NULL,
            "duration_seconds" INTEGER NULL,
            "remarks" TEXT NULL,
            "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)),
            "retry_count" INTEGER NOT NULL DEFAULT 0,
            "sync_error" TEXT NULL,
            "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
            "updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))sql",
        {"employee_id", "session_id", "type", "start_time"},
    };
    return table;
}
