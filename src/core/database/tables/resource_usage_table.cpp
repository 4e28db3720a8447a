/*
 * Maps the "resource_usage" table between SQLite and C++. fromStatement turns the current row of a
 * stepped statement into a ResourceUsageTableData. The companion's columns() turns a partial row
 * into a list of named columns for writing. info() holds the table name, its CREATE statement and
 * the columns an insert has to provide. All three, and the header's field lists, spell the same
 * twenty column names, so renaming or adding a column means changing each of them.
 */
#include "core/database/tables/resource_usage_table.h"

#include <SQLiteCpp/Statement.h>

// Looks up every column by name on each call, so the SELECT may return the twenty columns in any
// order but must return all of them. SQLiteCpp's getColumnIndex throws for an unknown name, so a
// query that selects fewer columns fails here instead of giving a half-filled row.
ResourceUsageTableData ResourceUsageTableData::fromStatement(SQLite::Statement &statement) {
    ResourceUsageTableData row;
    row.id = Sql::read<qint64>(statement, statement.getColumnIndex("id"));
    // server_record_id and session_id are the only integer columns declared NULL in the schema, so
    // they are the only ones read as optionals.
    row.serverRecordId =
        Sql::read<std::optional<qint64>>(statement, statement.getColumnIndex("server_record_id"));
    row.employeeId = Sql::read<qint64>(statement, statement.getColumnIndex("employee_id"));
    row.sessionId = Sql::read<std::optional<qint64>>(statement, statement.getColumnIndex("session_id"));
    row.cpuUsagePercent = Sql::read<double>(statement, statement.getColumnIndex("cpu_usage_percent"));
    row.ramUsageMb = Sql::read<double>(statement, statement.getColumnIndex("ram_usage_mb"));
    row.ramUsagePercent = Sql::read<double>(statement, statement.getColumnIndex("ram_usage_percent"));
    row.diskReadSpeedKbps = Sql::read<double>(statement, statement.getColumnIndex("disk_read_speed_kbps"));
    row.diskWriteSpeedKbps = Sql::read<double>(statement, statement.getColumnIndex("disk_write_speed_kbps"));
    row.networkUploadSpeedKbps =
        Sql::read<double>(statement, statement.getColumnIndex("network_upload_speed_kbps"));
    row.networkDownloadSpeedKbps =
        Sql::read<double>(statement, statement.getColumnIndex("network_download_speed_kbps"));
    row.totalMemoryMb = Sql::read<double>(statement, statement.getColumnIndex("total_memory_mb"));
    row.availableMemoryMb = Sql::read<double>(statement, statement.getColumnIndex("available_memory_mb"));
    row.deviceName = Sql::read<QString>(statement, statement.getColumnIndex("device_name"));
    row.operatingSystem = Sql::read<QString>(statement, statement.getColumnIndex("operating_system"));
    // recorded_at is stored as an INTEGER column; turning it into a QDateTime is left to
    // Sql::read.
    row.recordedAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("recorded_at"));
    row.isSynced = Sql::read<bool>(statement, statement.getColumnIndex("is_synced"));
    row.retryCount = Sql::read<qint64>(statement, statement.getColumnIndex("retry_count"));
    row.syncError = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("sync_error"));
    row.createdAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("created_at"));
    return row;
}

// Hands each field to add under its column name, in table order. The strings must match the CREATE
// statement below character for character.
Sql::ColumnList ResourceUsageTableCompanion::columns() const {
    Sql::ColumnList list;
    list.add("id", id);
    list.add("server_record_id", serverRecordId);
    list.add("employee_id", employeeId);
    list.add("session_id", sessionId);
    list.add("cpu_usage_percent", cpuUsagePercent);
    list.add("ram_usage_mb", ramUsageMb);
    list.add("ram_usage_percent", ramUsagePercent);
    list.add("disk_read_speed_kbps", diskReadSpeedKbps);
    list.add("disk_write_speed_kbps", diskWriteSpeedKbps);
    list.add("network_upload_speed_kbps", networkUploadSpeedKbps);
    list.add("network_download_speed_kbps", networkDownloadSpeedKbps);
    list.add("total_memory_mb", totalMemoryMb);
    list.add("available_memory_mb", availableMemoryMb);
    list.add("device_name", deviceName);
    list.add("operating_system", operatingSystem);
    list.add("recorded_at", recordedAt);
    list.add("is_synced", isSynced);
    list.add("retry_count", retryCount);
    list.add("sync_error", syncError);
    list.add("created_at", createdAt);
    return list;
}

// The TableInfo is a function-local static, built on the first call and then returned as the same
// reference. The required list holds the thirteen NOT NULL columns that have no default. id is
// left out because AUTOINCREMENT assigns it. is_synced, retry_count and created_at fall back to 0,
// 0 and the current Unix time in seconds, so an insert that names only the required columns still
// yields a complete row.
const TableInfo &ResourceUsageTable::info() {
    static const TableInfo table{
        "resource_usage",
        R"sql(CREATE TABLE IF NOT EXISTS "resource_usage" (
            "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
            "server_record_id" INTEGER NULL,
            "employee_id" INTEGER NOT NULL,
            "session_id" INTEGER NULL,
            "cpu_usage_percent" REAL NOT NULL,
            "ram_usage_mb" REAL NOT NULL,
            "ram_usage_percent" REAL NOT NULL,
            "disk_read_speed_kbps" REAL NOT NULL,
            "disk_write_speed_kbps" REAL NOT NULL,
            "network_upload_speed_kbps" REAL NOT NULL,
            "network_download_speed_kbps" REAL NOT NULL,
            "total_memory_mb" REAL NOT NULL,
            "available_memory_mb" REAL NOT NULL,
            "device_name" TEXT NOT NULL,
            "operating_system" TEXT NOT NULL,
            "recorded_at" INTEGER NOT NULL,
            "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)),
            "retry_count" INTEGER NOT NULL DEFAULT 0,
            "sync_error" TEXT NULL,
            "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))sql",
        {"employee_id", "cpu_usage_percent", "ram_usage_mb", "ram_usage_percent", "disk_read_speed_kbps",
         "disk_write_speed_kbps", "network_upload_speed_kbps", "network_download_speed_kbps",
         "total_memory_mb", "available_memory_mb", "device_name", "operating_system", "recorded_at"},
    };
    // The reference stays valid for the rest of the program, so callers may keep it.
    return table;
}
