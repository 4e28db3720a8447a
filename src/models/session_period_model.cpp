/*
 * Converts a break, idle or interruption period from its table row to JSON and derives its length.
 * duration prefers the stored seconds, then the span from start to end. durationMinutes rounds
 * that to whole minutes for the JSON record.
 */
#include "models/session_period_model.h"

#include "models/json_time.h"

#include <nlohmann/json.hpp>

SessionPeriodModel SessionPeriodModel::fromDatabase(const SessionPeriodsTableData &row)
{
    SessionPeriodModel m;
    m.id = row.id;
    m.serverPeriodId = row.serverPeriodId;
    m.employeeId = row.employeeId;
    m.sessionId = row.sessionId;
    m.type = row.type;
    m.startTime = row.startTime;
    m.endTime = row.endTime;
    m.durationSeconds = row.durationSeconds;
    m.remarks = row.remarks;
    m.isSynced = row.isSynced;
    m.retryCount = row.retryCount;
    m.createdAt = row.createdAt;
    m.updatedAt = row.updatedAt;
    return m;
}

qint64 SessionPeriodModel::duration() const
{
    // Checks presence, not value: a stored zero still wins over end - start.
    if (durationSeconds) {
        return *durationSeconds;
    }
    if (endTime) {
        // An end earlier than the start gives a negative result, and roundedMinutes keeps it
        // negative.
        return startTime.secsTo(*endTime);
    }
    return 0;
}

qint64 SessionPeriodModel::roundedMinutes(qint64 seconds)
{
    // Rounding works on the magnitude, so halves go away from zero: 89 s gives 1, 90 s gives 2 and
    // -90 s gives -2.
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    const qint64 minutes = (magnitude + 30) / 60;
    return seconds < 0 ? -minutes : minutes;
}

qint64 SessionPeriodModel::durationMinutes() const
{
    return roundedMinutes(duration());
}

nlohmann::ordered_json SessionPeriodModel::toJson() const
{
    nlohmann::ordered_json j;
    j["id"] = id;
    j["server_period_id"] = serverPeriodId ? nlohmann::ordered_json(*serverPeriodId) : nlohmann::ordered_json(nullptr);
    j["employee_id"] = employeeId;
    j["session_id"] = sessionId;
    j["type"] = type.toStdString();
    j["start_time"] = JsonTime::format(startTime);
    j["end_time"] = endTime ? nlohmann::ordered_json(JsonTime::format(*endTime)) : nlohmann::ordered_json(nullptr);
    j["duration_seconds"] = durationSeconds ? nlohmann::ordered_json(*durationSeconds) : nlohmann::ordered_json(nullptr);
    // Written only when seconds are stored, so a period with just an end time still shows null
    // minutes even though duration would compute them.
    j["duration_minutes"] = durationSeconds ? nlohmann::ordered_json(durationMinutes()) : nlohmann::ordered_json(nullptr);
    j["remarks"] = remarks ? nlohmann::ordered_json(remarks->toStdString()) : nlohmann::ordered_json(nullptr);
    j["is_synced"] = isSynced;
    j["retry_count"] = retryCount;
    j["created_at"] = JsonTime::format(createdAt);
    j["updated_at"] = JsonTime::format(updatedAt);
    return j;
}

QString SessionPeriodModel::toString() const
{
    return QStringLiteral("SessionPeriodModel(type: %1, start: %2, end: %3)")
        .arg(type, startTime.toString(Qt::ISODateWithMs),
             endTime ? endTime->toString(Qt::ISODateWithMs) : QStringLiteral("null"));
}
