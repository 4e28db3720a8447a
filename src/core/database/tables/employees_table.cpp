/*
 * Ties employees_table to its two C++ records. fromStatement turns a result row into
 * EmployeesTableData, columns lists the present fields of an EmployeesTableCompanion for writing,
 * and info holds the table's name, its CREATE statement and its required columns. The DAO passes
 * info and columns together to AppDatabase insert and updateById.
 */
#include "core/database/tables/employees_table.h"

#include <SQLiteCpp/Statement.h>

EmployeesTableData EmployeesTableData::fromStatement(SQLite::Statement &statement) {
    EmployeesTableData row;
    // Columns are looked up by name, so the field order of SELECT * does not matter.
    row.id = Sql::read<qint64>(statement, statement.getColumnIndex("id"));
    row.employeeId = Sql::read<qint64>(statement, statement.getColumnIndex("employee_id"));
    row.employeeCode =
        Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("employee_code"));
    row.name = Sql::read<QString>(statement, statement.getColumnIndex("name"));
    row.pinCode = Sql::read<QString>(statement, statement.getColumnIndex("pin_code"));
    row.email = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("email"));
    row.designation = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("designation"));
    row.phone = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("phone"));
    row.department = Sql::read<std::optional<QString>>(statement, statement.getColumnIndex("department"));
    // is_active and is_synced are checked to 0 or 1 by the schema and read back as bool.
    row.isActive = Sql::read<bool>(statement, statement.getColumnIndex("is_active"));
    row.lastLogin = Sql::read<std::optional<QDateTime>>(statement, statement.getColumnIndex("last_login"));
    row.isSynced = Sql::read<bool>(statement, statement.getColumnIndex("is_synced"));
    row.createdAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("created_at"));
    row.updatedAt = Sql::read<QDateTime>(statement, statement.getColumnIndex("updated_at"));
    return row;
}

Sql::ColumnList EmployeesTableCompanion::columns() const {
    // Fields are added in declaration order and absent ones are skipped, so an update touches only
    // what the caller set.
    Sql::ColumnList list;
    list.add("id", id);
    list.add("employee_id", employeeId);
    list.add("employee_code", employeeCode);
    list.add("name", name);
    list.add("pin_code", pinCode);
    list.add("email", email);
    list.add("designation", designation);
    list.add("phone", phone);
    list.add("department", department);
    list.add("is_active", isActive);
    list.add("last_login", lastLogin);
    list.add("is_synced", isSynced);
    list.add("created_at", createdAt);
    list.add("updated_at", updatedAt);
    return list;
}

const TableInfo &EmployeesTable::info() {
    // Built once on first call. The last list names employee_id, name and pin_code, exactly the
    // NOT NULL columns without a default. The timestamp defaults store epoch seconds, the same
    // form toEpochSeconds writes.
    static const TableInfo table{
        "employees_table",
        R"sql(CREATE TABLE IF NOT EXISTS "employees_table" (
            "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
            "employee_id" INTEGER NOT NULL UNIQUE,
            "employee_code" TEXT NULL,
            "name" TEXT NOT NULL,
            "pin_code" TEXT NOT NULL,
            "email" TEXT NULL,
            "designation" TEXT NULL,
            "phone" TEXT NULL,
            "department" TEXT NULL,
            "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)),
            "last_login" INTEGER NULL,
            "is_synced" INTEGER NOT NULL DEFAULT 1 CHECK ("is_synced" IN (0, 1)),
            "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
            "updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))sql",
        {"employee_id", "name", "pin_code"},
    };
    return table;
}
