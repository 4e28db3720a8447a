/*
 * Maps one event-log row to a model and back, and renders it as the JSON payload. toCompanion and
 * copyWith both treat the model as a new, unsent event, dropping any server id and clearing the
 * sync flag. fromDatabase copies every column as stored.
 */
#include "models/session_event_model.h"

#include "models/json_time.h"

#include <nlohmann/json.hpp>

SessionEventModel SessionEventModel::fromDatabase(const TrackingEventsTableData &row)
{
    SessionEventModel m;
    m.id = row.id;
    m.serverEventId = row.serverEventId;
    m.sessionId = row.sessionId;
    m.employeeId = row.employeeId;
    m.eventType = row.eventType;
    m.eventTime = row.eventTime;
    m.deviceName = row.deviceName;
    m.operatingSystem = row.operatingSystem;
    m.ipAddress = row.ipAddress;
    m.metadata = row.metadata;
    m.isSynced = row.isSynced;
    m.createdAt = row.createdAt;
    return m;
}

TrackingEventsTableCompanion SessionEventModel::toCompanion() const
{
    TrackingEventsTableCompanion c;
    c.serverEventId = std::optional<qint64>();
    c.employeeId = employeeId;
    c.sessionId = sessionId;
    c.eventType = eventType;
    c.eventTime = eventTime;
    c.deviceName = deviceName;
    c.operatingSystem = operatingSystem;
    c.ipAddress = ipAddress;
    c.metadata = metadata;
    c.isSynced = false;
    c.createdAt = createdAt;
    return c;
}

nlohmann::ordered_json SessionEventModel::toJson() const
{
    nlohmann::ordered_json j;
    j["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
    j["server_event_id"] = serverEventId ? nlohmann::ordered_json(*serverEventId) : nlohmann::ordered_json(nullptr);
    // session_id and employee_id are plain numbers; only id, server_event_id and metadata can be
    // null.
    j["session_id"] = sessionId;
    j["employee_id"] = employeeId;
    j["event_type"] = eventType.toStdString();
    j["event_time"] = JsonTime::format(eventTime);
    j["device_name"] = deviceName.toStdString();
    j["operating_system"] = operatingSystem.toStdString();
    j["ip_address"] = ipAddress.toStdString();
    j["metadata"] = metadata ? nlohmann::ordered_json(metadata->toStdString()) : nlohmann::ordered_json(nullptr);
    j["is_synced"] = isSynced;
    // created_at is never null here, unlike in SessionModel, because the field is not optional.
    j["created_at"] = JsonTime::format(createdAt);
    return j;
}

// Yields a duplicate that reads as unsent: a copy of a synced event with server id 42 comes back
// with no server id and isSynced false.
SessionEventModel SessionEventModel::copyWith(qint64 newId) const
{
    SessionEventModel copy = *this;
    copy.id = newId;
    copy.isSynced = false;
    copy.serverEventId.reset();
    return copy;
}

QString SessionEventModel::toString() const
{
    return QStringLiteral("SessionEventModel(sessionId: %1, eventType: %2)").arg(sessionId).arg(eventType);
}
