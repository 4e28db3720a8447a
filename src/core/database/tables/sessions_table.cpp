/*
 * Connects the "sessions" table with SessionsTableData and SessionsTableCompanion. fromStatement
 * reads a whole row by column name. columns() names each companion field for an insert or update.
 * info() keeps the CREATE statement together with the five columns that an insert cannot leave
 * out. A column change has to touch all three and the header.
 */
#include "core/database/tables/sessions_table.h"

#include <SQLiteCpp/Statement.h>

// Reads all seventeen columns by name, so column order in the query does not matter, but every
// name must be present or getColumnIndex throws.
SessionsTableData SessionsTableData::fromStatement(SQLite::Statement &statement) {
    SessionsTableData row;
    row.id = Sql::read<qint64>(statement, statement.getColumnIndex("id"));
    row.serverSessionId =
        Sql::read<std::optional<qint64>>(statement, statement.getColumnIndex("server_session_id"));
    row.employeeId = Sql::read<qint64>(statement, statement.getColumnIndex("employee_id"));
    row.loginTime = Sql::read<QDateTime>(statement, statement.getColumnIndex("login_time"));
    // logout_time is the only nullable time column; login_time, created_at and updated_at are NOT
    // NULL.
    row.logoutTime = Sql::read<std::optional<QDateTime>>(statement, statement.getColumnIndex("logout_time"));
    // The three totals are NOT NULL with a default of 0, so rows inserted without them read back
    // as 0 rather than as missing.
    row.totalWorkSeconds = Sql::read<qint64>(statement, statement.getColumnIndex("total_work_seconds"));
    row.totalBreakSeconds = Sql::read<qint64>(statement, statement.getColumnIndex("total_break_seconds"));
    row.totalIdleSeconds = Sql::read<qint64>(statement, statement.getColumnIndex("total_idle_seconds"));
    row.status = Sql::read<QString>(statement, statement.getColumnIndex("status"));
    row.deviceName = Sql::read<QString>(statement, statement.getColumnIndex("device_name"));
    row.operatingSystem = Sql::read<QString>(statement, statement.getColumnIndex("operating_system"));
    row.ipAddress = Sql::read<QString>(statement, statement.getColumnIndex("ip_address"));
    row.isSynced = Sql::read<bool>(statement, statement.getColumnIndex("is_synced"));
    row.retryCount = Sql::read<qint64>(statement, statement.getColumnIndex("retry_count"));
    row.syncError = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("sync_error"));
    row.createdAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("created_at"));
    row.updatedAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("updated_at"));
    return row;
}

// Lists the fields in table order under the exact column names used by the schema and by
// fromStatement.
Sql::ColumnList SessionsTableCompanion::columns() const {
    Sql::ColumnList list;
    list.add("id", id);
    list.add("server_session_id", serverSessionId);
    list.add("employee_id", employeeId);
    list.add("login_time", loginTime);
    list.add("logout_time", logoutTime);
    list.add("total_work_seconds", totalWorkSeconds);
    list.add("total_break_seconds", totalBreakSeconds);
    list.add("total_idle_seconds", totalIdleSeconds);
    list.add("status", status);
    list.add("device_name", deviceName);
    list.add("operating_system", operatingSystem);
    list.add("ip_address", ipAddress);
    list.add("is_synced", isSynced);
    list.add("retry_count", retryCount);
    list.add("sync_error", syncError);
    list.add("created_at", createdAt);
    list.add("updated_at", updatedAt);
    return list;
}

// Built once as a function-local static. For example, an insert that supplies only employee_id,
// login_time, device_name, operating_system and ip_address gets status 'ACTIVE', the three totals
// set to 0, is_synced and retry_count set to 0, and created_at and updated_at set to the current
// Unix seconds. server_session_id, logout_time and sync_error stay NULL. is_synced must be 0 or 1
// under the CHECK.
const TableInfo &SessionsTable::info() {
    static const TableInfo table{
        "sessions",
        R"sql(CREATE TABLE IF NOT EXISTS "sessions" (
            "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
            "server_session_id" INTEGER NULL,
            "employee_id" INTEGER NOT NULL,
            "login_time" INTEGER NOT NULL,
            "logout_time" INTEGER NULL,
            "total_work_seconds" INTEGER NOT NULL DEFAULT 0,
            "total_break_seconds" INTEGER NOT NULL DEFAULT 0,
            "total_idle_seconds" INTEGER NOT NULL DEFAULT 0,
            "status" TEXT NOT NULL DEFAULT 'ACTIVE',
            "device_name" TEXT NOT NULL,
            "operating_system" TEXT NOT NULL,
            "ip_address" TEXT NOT NULL,
            "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)),
            "retry_count" INTEGER NOT NULL DEFAULT 0,
            "sync_error" TEXT NULL,
            "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
            "updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))sql",
        {"employee_id", "login_time", "device_name", "operating_system", "ip_address"},
    };
    // The same static instance is returned on every call.
    return table;
}
