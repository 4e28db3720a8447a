#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <optional>

// One row of "resource_usage", every column in table order.
struct ResourceUsageTableData {
    qint64 id{};
    std::optional<qint64> serverRecordId{};
    qint64 employeeId{};
    std::optional<qint64> sessionId{};
    double cpuUsagePercent{};
    double ramUsageMb{};
    double ramUsagePercent{};
    double diskReadSpeedKbps{};
    double diskWriteSpeedKbps{};
    double networkUploadSpeedKbps{};
    double networkDownloadSpeedKbps{};
    double totalMemoryMb{};
    double availableMemoryMb{};
    QString deviceName{};
    QString operatingSystem{};
    QDateTime recordedAt{};
    bool isSynced{};
    qint64 retryCount{};
    std::optional<QString> syncError{};
    QDateTime createdAt{};

    bool operator==(const ResourceUsageTableData &) const = default;
    // Reads a row by column name, so upgraded files whose added columns come last read alike.
    static ResourceUsageTableData fromStatement(SQLite::Statement &statement);
};

// A partial row of "resource_usage": each field absent or present (present may be null).
struct ResourceUsageTableCompanion {
    Value<qint64> id;
    Value<std::optional<qint64>> serverRecordId;
    Value<qint64> employeeId;
    Value<std::optional<qint64>> sessionId;
    Value<double> cpuUsagePercent;
    Value<double> ramUsageMb;
    Value<double> ramUsagePercent;
    Value<double> diskReadSpeedKbps;
    Value<double> diskWriteSpeedKbps;
    Value<double> networkUploadSpeedKbps;
    Value<double> networkDownloadSpeedKbps;
    Value<double> totalMemoryMb;
    Value<double> availableMemoryMb;
    Value<QString> deviceName;
    Value<QString> operatingSystem;
    Value<QDateTime> recordedAt;
    Value<bool> isSynced;
    Value<qint64> retryCount;
    Value<std::optional<QString>> syncError;
    Value<QDateTime> createdAt;

    bool operator==(const ResourceUsageTableCompanion &) const = default;
    [[nodiscard]] Sql::ColumnList columns() const;
};

struct ResourceUsageTable {
    static const TableInfo &info();
};
