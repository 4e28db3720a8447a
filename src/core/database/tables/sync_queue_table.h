#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <optional>

// One row of "sync_queue", every column in table order.
struct SyncQueueTableData {
    qint64 id{};
    qint64 eventId{};
    qint64 employeeId{};
    qint64 sessionId{};
    QString eventType{};
    QString payload{};
    QString syncStatus{};
    qint64 retryCount{};
    std::optional<QDateTime> lastRetryAt{};
    std::optional<QString> errorMessage{};
    QDateTime createdAt{};

    bool operator==(const SyncQueueTableData &) const = default;
    // Reads a row by column name, so upgraded files whose added columns come last read alike.
    static SyncQueueTableData fromStatement(SQLite::Statement &statement);
};

// A partial row of "sync_queue": each field absent or present (present may be null).
struct SyncQueueTableCompanion {
    Value<qint64> id;
    Value<qint64> eventId;
    Value<qint64> employeeId;
    Value<qint64> sessionId;
    Value<QString> eventType;
    Value<QString> payload;
    Value<QString> syncStatus;
    Value<qint64> retryCount;
    Value<std::optional<QDateTime>> lastRetryAt;
    Value<std::optional<QString>> errorMessage;
    Value<QDateTime> createdAt;

    bool operator==(const SyncQueueTableCompanion &) const = default;
    [[nodiscard]] Sql::ColumnList columns() const;
};

struct SyncQueueTable {
    static const TableInfo &info();
};
