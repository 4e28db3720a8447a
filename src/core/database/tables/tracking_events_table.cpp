/*
 * Maps the "tracking_events" table between SQLite rows and TrackingEventsTableData and
 * TrackingEventsTableCompanion. Rows are read by column name. Companions are turned into named
 * column lists for writes. The table description, built once, carries the CREATE statement and the
 * seven columns an insert must name.
 */
#include "core/database/tables/tracking_events_table.h"

#include <SQLiteCpp/Statement.h>

// Each of the thirteen columns is looked up by name, so the query may order them freely but must
// include all of them or getColumnIndex throws.
TrackingEventsTableData TrackingEventsTableData::fromStatement(SQLite::Statement &statement) {
    TrackingEventsTableData row;
    row.id = Sql::read<qint64>(statement, statement.getColumnIndex("id"));
    row.serverEventId =
        Sql::read<std::optional<qint64>>(statement, statement.getColumnIndex("server_event_id"));
    row.employeeId = Sql::read<qint64>(statement, statement.getColumnIndex("employee_id"));
    row.sessionId = Sql::read<qint64>(statement, statement.getColumnIndex("session_id"));
    row.eventType = Sql::read<QString>(statement, statement.getColumnIndex("event_type"));
    row.eventTime = Sql::read<QDateTime>(statement, statement.getColumnIndex("event_time"));
    row.deviceName = Sql::read<QString>(statement, statement.getColumnIndex("device_name"));
    row.operatingSystem = Sql::read<QString>(statement, statement.getColumnIndex("operating_system"));
    row.ipAddress = Sql::read<QString>(statement, statement.getColumnIndex("ip_address"));
    // metadata and server_event_id are the only columns declared NULL, so these two are read as
    // optionals.
    row.metadata = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("metadata"));
    row.isSynced = Sql::read<bool>(statement, statement.getColumnIndex("is_synced"));
    row.retryCount = Sql::read<qint64>(statement, statement.getColumnIndex("retry_count"));
    row.createdAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("created_at"));
    return row;
}

// Table order and spelling must match the CREATE statement. This table has no sync_error or
// updated_at column, so none is listed.
Sql::ColumnList TrackingEventsTableCompanion::columns() const {
    Sql::ColumnList list;
    list.add("id", id);
    list.add("server_event_id", serverEventId);
    list.add("employee_id", employeeId);
    list.add("session_id", sessionId);
    list.add("event_type", eventType);
    list.add("event_time", eventTime);
    list.add("device_name", deviceName);
    list.add("operating_system", operatingSystem);
    list.add("ip_address", ipAddress);
    list.add("metadata", metadata);
    list.add("is_synced", isSynced);
    list.add("retry_count", retryCount);
    list.add("created_at", createdAt);
    return list;
}

// The required list covers every NOT NULL column without a default except id, which AUTOINCREMENT
// fills. is_synced and retry_count default to 0 and created_at to the current Unix seconds.
// is_synced is limited to 0 or 1 by the CHECK.
const TableInfo &TrackingEventsTable::info() {
    static const TableInfo table{
        "tracking_events",
        R"sql(CREATE TABLE IF NOT EXISTS "tracking_events" (
            "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
            "server_event_id" INTEGER NULL,
            "employee_id" INTEGER NOT NULL,
            "session_id" INTEGER NOT NULL,
            "event_type" TEXT NOT NULL,
            "event_time" INTEGER NOT NULL,
            "device_name" TEXT NOT NULL,
            "operating_system" TEXT NOT NULL,
            "ip_address" TEXT NOT NULL,
            "metadata" TEXT NULL,
            "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)),
            "retry_count" INTEGER NOT NULL DEFAULT 0,
            "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))sql",
        {"employee_id", "session_id", "event_type", "event_time", "device_name", "operating_system",
         "ip_address"},
    };
    return table;
}
