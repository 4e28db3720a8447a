#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <optional>

// One row of "tracking_events", every column in table order.
struct TrackingEventsTableData {
    qint64 id{};
    std::optional<qint64> serverEventId{};
    qint64 employeeId{};
    qint64 sessionId{};
    QString eventType{};
    QDateTime eventTime{};
    QString deviceName{};
    QString operatingSystem{};
    QString ipAddress{};
    std::optional<QString> metadata{};
    bool isSynced{};
    qint64 retryCount{};
    QDateTime createdAt{};

    bool operator==(const TrackingEventsTableData &) const = default;
    // Reads a row by column name, so upgraded files whose added columns come last read alike.
    static TrackingEventsTableData fromStatement(SQLite::Statement &statement);
};

// A partial row of "tracking_events": each field absent or present (present may be null).
struct TrackingEventsTableCompanion {
    Value<qint64> id;
    Value<std::optional<qint64>> serverEventId;
    Value<qint64> employeeId;
    Value<qint64> sessionId;
    Value<QString> eventType;
    Value<QDateTime> eventTime;
    Value<QString> deviceName;
    Value<QString> operatingSystem;
    Value<QString> ipAddress;
    Value<std::optional<QString>> metadata;
    Value<bool> isSynced;
    Value<qint64> retryCount;
    Value<QDateTime> createdAt;

    bool operator==(const TrackingEventsTableCompanion &) const = default;
    [[nodiscard]] Sql::ColumnList columns() const;
};

struct TrackingEventsTable {
    static const TableInfo &info();
};
