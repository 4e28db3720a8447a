#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <optional>

// One row of "session_periods", every column in table order.
struct SessionPeriodsTableData {
    qint64 id{};
    std::optional<qint64> serverPeriodId{};
    qint64 employeeId{};
    qint64 sessionId{};
    QString type{};
    QDateTime startTime{};
    std::optional<QDateTime> endTime{};
    std::optional<qint64> durationSeconds{};
    std::optional<QString> remarks{};
    bool isSynced{};
    qint64 retryCount{};
    std::optional<QString> syncError{};
    QDateTime createdAt{};
    QDateTime updatedAt{};

    bool operator==(const SessionPeriodsTableData &) const = default;
    // Reads a row by column name, so upgraded files whose added columns come last read alike.
    static SessionPeriodsTableData fromStatement(SQLite::Statement &statement);
};

// A partial row of "session_periods": each field absent or present (present may be null).
struct SessionPeriodsTableCompanion {
    Value<qint64> id;
    Value<std::optional<qint64>> serverPeriodId;
    Value<qint64> employeeId;
    Value<qint64> sessionId;
    Value<QString> type;
    Value<QDateTime> startTime;
    Value<std::optional<QDateTime>> endTime;
    Value<std::optional<qint64>> durationSeconds;
    Value<std::optional<QString>> remarks;
    Value<bool> isSynced;
    Value<qint64> retryCount;
    Value<std::optional<QString>> syncError;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;

    bool operator==(const SessionPeriodsTableCompanion &) const = default;
    [[nodiscard]] Sql::ColumnList columns() const;
};

struct SessionPeriodsTable {
    static const TableInfo &info();
};
