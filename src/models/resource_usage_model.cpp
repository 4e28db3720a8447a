/*
 * Converts one machine-load sample between its table row, an insert companion and a JSON record.
 * fromDatabase copies every column, and toCompanion copies all but the row id and fills a missing
 * creation time from the caller's clock. toJson writes absent optionals as JSON null and writes
 * times through JsonTime::format.
 */
#include "models/resource_usage_model.h"

#include "models/json_time.h"

#include <nlohmann/json.hpp>

ResourceUsageModel ResourceUsageModel::fromDatabase(const ResourceUsageTableData &row)
{
    ResourceUsageModel m;
    m.id = row.id;
    m.serverRecordId = row.serverRecordId;
    m.employeeId = row.employeeId;
    m.sessionId = row.sessionId;
    m.cpuUsagePercent = row.cpuUsagePercent;
    m.ramUsageMb = row.ramUsageMb;
    m.ramUsagePercent = row.ramUsagePercent;
    m.diskReadSpeedKbps = row.diskReadSpeedKbps;
    m.diskWriteSpeedKbps = row.diskWriteSpeedKbps;
    m.networkUploadSpeedKbps = row.networkUploadSpeedKbps;
    m.networkDownloadSpeedKbps = row.networkDownloadSpeedKbps;
    m.totalMemoryMb = row.totalMemoryMb;
    m.availableMemoryMb = row.availableMemoryMb;
    m.deviceName = row.deviceName;
    m.operatingSystem = row.operatingSystem;
    m.recordedAt = row.recordedAt;
    m.isSynced = row.isSynced;
    m.retryCount = row.retryCount;
    m.createdAt = row.createdAt;
    return m;
}

// The row id is not copied, and passing now keeps the creation time under the caller's clock: a
// model with no createdAt, stored with now at 10:00, gets created_at 10:00.
ResourceUsageTableCompanion ResourceUsageModel::toCompanion(const QDateTime &now) const
{
    ResourceUsageTableCompanion c;
    c.serverRecordId = serverRecordId;
    c.employeeId = employeeId;
    c.sessionId = sessionId;
    c.cpuUsagePercent = cpuUsagePercent;
    c.ramUsageMb = ramUsageMb;
    c.ramUsagePercent = ramUsagePercent;
    c.diskReadSpeedKbps = diskReadSpeedKbps;
    c.diskWriteSpeedKbps = diskWriteSpeedKbps;
    c.networkUploadSpeedKbps = networkUploadSpeedKbps;
    c.networkDownloadSpeedKbps = networkDownloadSpeedKbps;
    c.totalMemoryMb = totalMemoryMb;
    c.availableMemoryMb = availableMemoryMb;
    c.deviceName = deviceName;
    c.operatingSystem = operatingSystem;
    c.recordedAt = recordedAt;
    c.isSynced = isSynced;
    c.retryCount = retryCount;
    c.createdAt = createdAt.value_or(now);
    return c;
}

nlohmann::ordered_json ResourceUsageModel::toJson() const
{
    nlohmann::ordered_json j;
    // Unsaved samples carry id null, and the same pattern gives server_record_id and session_id
    // null when they are absent.
    j["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
    j["server_record_id"] = serverRecordId ? nlohmann::ordered_json(*serverRecordId) : nlohmann::ordered_json(nullptr);
    j["employee_id"] = employeeId;
    j["session_id"] = sessionId ? nlohmann::ordered_json(*sessionId) : nlohmann::ordered_json(nullptr);
    j["cpu_usage_percent"] = cpuUsagePercent;
    j["ram_usage_mb"] = ramUsageMb;
    j["ram_usage_percent"] = ramUsagePercent;
    j["disk_read_speed_kbps"] = diskReadSpeedKbps;
    j["disk_write_speed_kbps"] = diskWriteSpeedKbps;
    j["network_upload_speed_kbps"] = networkUploadSpeedKbps;
    j["network_download_speed_kbps"] = networkDownloadSpeedKbps;
    j["total_memory_mb"] = totalMemoryMb;
    j["available_memory_mb"] = availableMemoryMb;
    j["device_name"] = deviceName.toStdString();
    j["operating_system"] = operatingSystem.toStdString();
    // recorded_at is always present, rendered as local ISO-8601 with milliseconds; created_at
    // below becomes null when the model has none.
    j["recorded_at"] = JsonTime::format(recordedAt);
    j["is_synced"] = isSynced;
    j["retry_count"] = retryCount;
    j["created_at"] = createdAt ? nlohmann::ordered_json(JsonTime::format(*createdAt)) : nlohmann::ordered_json(nullptr);
    return j;
}

// Only id changes. The sync flag, retry count and server record id are kept as they are, unlike
// SessionEventModel::copyWith.
ResourceUsageModel ResourceUsageModel::copyWith(qint64 newId) const
{
    ResourceUsageModel copy = *this;
    copy.id = newId;
    return copy;
}

// Shows the two load percentages: employee 7 at 12.5 CPU and 40 RAM gives "cpu: 12.5%, ram: 40%".
QString ResourceUsageModel::toString() const
{
    return QStringLiteral("ResourceUsageModel(employeeId: %1, cpu: %2%, ram: %3%)")
        .arg(employeeId)
        .arg(cpuUsagePercent)
        .arg(ramUsagePercent);
}
