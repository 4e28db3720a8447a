/*
 * Maps the "sync_queue" table. fromStatement reads the current row of a query by column name.
 * columns() names a companion's fields for writes. info() returns the schema with its required
 * columns. Unlike the other tables here, this one has no is_synced or updated_at column.
 */
#include "core/database/tables/sync_queue_table.h"

#include <SQLiteCpp/Statement.h>

// Finds all eleven columns by name; the query must select each of them, whatever the order.
SyncQueueTableData SyncQueueTableData::fromStatement(SQLite::Statement &statement) {
    SyncQueueTableData row;
    row.id = Sql::read<qint64>(statement, statement.getColumnIndex("id"));
    row.eventId = Sql::read<qint64>(statement, statement.getColumnIndex("event_id"));
    row.employeeId = Sql::read<qint64>(statement, statement.getColumnIndex("employee_id"));
    row.sessionId = Sql::read<qint64>(statement, statement.getColumnIndex("session_id"));
    row.eventType = Sql::read<QString>(statement, statement.getColumnIndex("event_type"));
    row.payload = Sql::read<QString>(statement, statement.getColumnIndex("payload"));
    row.syncStatus = Sql::read<QString>(statement, statement.getColumnIndex("sync_status"));
    row.retryCount = Sql::read<qint64>(statement, statement.getColumnIndex("retry_count"));
    // last_retry_at and error_message are the only nullable columns, so a queued entry can exist
    // before any retry or error.
    row.lastRetryAt =
        Sql::read<std::optional<QDateTime>>(statement, statement.getColumnIndex("last_retry_at"));
    row.errorMessage =
        Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("error_message"));
    row.createdAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("created_at"));
    return row;
}

Sql::ColumnList SyncQueueTableCompanion::columns() const {
    Sql::ColumnList list;
    list.add("id", id);
    list.add("event_id", eventId);
    list.add("employee_id", employeeId);
    list.add("session_id", sessionId);
    list.add("event_type", eventType);
    list.add("payload", payload);
    list.add("sync_status", syncStatus);
    list.add("retry_count", retryCount);
    list.add("last_retry_at", lastRetryAt);
    list.add("error_message", errorMessage);
    list.add("created_at", createdAt);
    return list;
}

// Built once on first call. Five columns must be supplied: event_id, employee_id, session_id,
// event_type and payload. sync_status defaults to 'PENDING', retry_count to 0 and created_at to
// the current Unix seconds, so a freshly inserted entry reads back as PENDING with no retries.
const TableInfo &SyncQueueTable::info() {
    static const TableInfo table{
        "sync_queue",
        R"sql(CREATE TABLE IF NOT EXISTS "sync_queue" (
            "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
            "event_id" INTEGER NOT NULL,
            "employee_id" INTEGER NOT NULL,
            "session_id" INTEGER NOT NULL,
            "event_type" TEXT NOT NULL,
            "payload" TEXT NOT NULL,
            "sync_status" TEXT NOT NULL DEFAULT 'PENDING',
            "retry_count" INTEGER NOT NULL DEFAULT 0,
            "last_retry_at" INTEGER NULL,
            "error_message" TEXT NULL,
            "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))sql",
        {"event_id", "employee_id", "session_id", "event_type", "payload"},
    };
    return table;
}
