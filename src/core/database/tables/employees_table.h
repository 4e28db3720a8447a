#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <optional>

// One row of "employees_table", every column in table order.
struct EmployeesTableData {
    qint64 id{};
    qint64 employeeId{};
    std::optional<QString> employeeCode{};
    QString name{};
    QString pinCode{};
    std::optional<QString> email{};
    std::optional<QString> designation{};
    std::optional<QString> phone{};
    std::optional<QString> department{};
    bool isActive{};
    std::optional<QDateTime> lastLogin{};
    bool isSynced{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    bool operator==(const EmployeesTableData &) const = default;
    // Reads a row by column name, so upgraded files whose added columns come last read alike.
    static EmployeesTableData fromStatement(SQLite::Statement &statement);
};

// A partial row of "employees_table": each field absent or present (present may be null).
struct EmployeesTableCompanion {
    Value<qint64> id;
    Value<qint64> employeeId;
    Value<std::optional<QString>> employeeCode;
    Value<QString> name;
    Value<QString> pinCode;
    Value<std::optional<QString>> email;
    Value<std::optional<QString>> designation;
    Value<std::optional<QString>> phone;
    Value<std::optional<QString>> department;
    Value<bool> isActive;
    Value<std::optional<QDateTime>> lastLogin;
    Value<bool> isSynced;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;

    bool operator==(const EmployeesTableCompanion &) const = default;
    [[nodiscard]] Sql::ColumnList columns() const;
};

struct EmployeesTable {
    static const TableInfo &info();
};
