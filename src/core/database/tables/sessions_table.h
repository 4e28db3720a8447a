#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <optional>

// One row of "sessions", every column in table order.
struct SessionsTableData {
    qint64 id{};
    std::optional<qint64> serverSessionId{};
    qint64 employeeId{};
    QDateTime loginTime{};
    std::optional<QDateTime> logoutTime{};
    qint64 totalWorkSeconds{};
    qint64 totalBreakSeconds{};
    qint64 totalIdleSeconds{};
    QString status{};
    QString deviceName{};
    QString operatingSystem{};
    QString ipAddress{};
    bool isSynced{};
    qint64 retryCount{};
    std::optional<QString> syncError{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    bool operator==(const SessionsTableData &) const = default;
    // Reads a row by column name, so upgraded files whose added columns come last read alike.
    static SessionsTableData fromStatement(SQLite::Statement &statement);
};

// A partial row of "sessions": each field absent or present (present may be null).
struct SessionsTableCompanion {
    Value<qint64> id;
    Value<std::optional<qint64>> serverSessionId;
    Value<qint64> employeeId;
    Value<QDateTime> loginTime;
    Value<std::optional<QDateTime>> logoutTime;
    Value<qint64> totalWorkSeconds;
    Value<qint64> totalBreakSeconds;
    Value<qint64> totalIdleSeconds;
    Value<QString> status;
    Value<QString> deviceName;
    Value<QString> operatingSystem;
    Value<QString> ipAddress;
    Value<bool> isSynced;
    Value<qint64> retryCount;
    Value<std::optional<QString>> syncError;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;

    bool operator==(const SessionsTableCompanion &) const = default;
    [[nodiscard]] Sql::ColumnList columns() const;
};

struct SessionsTable {
    static const TableInfo &info();
};
