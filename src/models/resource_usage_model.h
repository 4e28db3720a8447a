/*
 * One machine-load sample holds processor, memory, disk and network rates together with the device
 * and system it came from; the .cpp converts it to table rows and JSON.
 */
#pragma once

#include "core/database/tables/resource_usage_table.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

// One machine-load sample.
struct ResourceUsageModel
{
    // Empty until the sample comes from the table or copyWith sets it.
    std::optional<qint64> id;
    std::optional<qint64> serverRecordId;
    qint64 employeeId = 0;
    std::optional<qint64> sessionId;
    double cpuUsagePercent = 0;
    double ramUsageMb = 0;
    double ramUsagePercent = 0;
    double diskReadSpeedKbps = 0;
    double diskWriteSpeedKbps = 0;
    double networkUploadSpeedKbps = 0;
    double networkDownloadSpeedKbps = 0;
    double totalMemoryMb = 0;
    double availableMemoryMb = 0;
    QString deviceName;
    QString operatingSystem;
    QDateTime recordedAt;
    // New samples start unsynced with no retries, and toCompanion copies both through to the table
    // unchanged.
    bool isSynced = false;
    qint64 retryCount = 0;
    std::optional<QDateTime> createdAt;

    static ResourceUsageModel fromDatabase(const ResourceUsageTableData &row);
    // created_at is the model's value or now.
    [[nodiscard]] ResourceUsageTableCompanion toCompanion(const QDateTime &now) const;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] ResourceUsageModel copyWith(qint64 newId) const;
    [[nodiscard]] QString toString() const;
};
