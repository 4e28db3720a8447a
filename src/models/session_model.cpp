/*
 * Moves one work session between its table row, a storage companion and JSON. The row and the JSON
 * carry the same fields. toCompanion demands both timestamps, while toJson writes them as null
 * when absent, so a model built in memory needs createdAt and updatedAt set before it is stored,
 * as AuthRepository::login does.
 */
#include "models/session_model.h"

#include "models/json_time.h"

#include <nlohmann/json.hpp>

namespace {
// Shared by the optional times: an absent value becomes JSON null and a present one becomes the
// JsonTime text.
nlohmann::ordered_json timeOrNull(const std::optional<QDateTime> &time)
{
    return time ? nlohmann::ordered_json(JsonTime::format(*time)) : nlohmann::ordered_json(nullptr);
}
} // namespace

SessionModel SessionModel::fromDatabase(const SessionsTableData &row)
{
    SessionModel m;
    m.id = row.id;
    m.serverSessionId = row.serverSessionId;
    m.employeeId = row.employeeId;
    m.loginTime = row.loginTime;
    m.logoutTime = row.logoutTime;
    m.totalWorkSeconds = row.totalWorkSeconds;
    m.totalBreakSeconds = row.totalBreakSeconds;
    m.totalIdleSeconds = row.totalIdleSeconds;
    m.status = row.status;
    m.deviceName = row.deviceName;
    m.operatingSystem = row.operatingSystem;
    m.ipAddress = row.ipAddress;
    m.isSynced = row.isSynced;
    m.createdAt = row.createdAt;
    m.updatedAt = row.updatedAt;
    return m;
}

SessionsTableCompanion SessionModel::toCompanion() const
{
    // Throws DatabaseError when either timestamp is missing; the check runs before any field is
    // copied, so no half-filled companion is returned.
    if (!createdAt || !updatedAt) {
        throw DatabaseError("SessionModel needs createdAt and updatedAt to be stored.");
    }
    SessionsTableCompanion c;
    c.serverSessionId = serverSessionId;
    c.employeeId = employeeId;
    c.loginTime = loginTime;
    c.logoutTime = logoutTime;
    c.totalWorkSeconds = totalWorkSeconds;
    c.totalBreakSeconds = totalBreakSeconds;
    c.totalIdleSeconds = totalIdleSeconds;
    c.status = status;
    c.deviceName = deviceName;
    c.operatingSystem = operatingSystem;
    c.ipAddress = ipAddress;
    c.isSynced = isSynced;
    c.createdAt = *createdAt;
    c.updatedAt = *updatedAt;
    return c;
}

nlohmann::ordered_json SessionModel::toJson() const
{
    nlohmann::ordered_json j;
    j["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
    j["server_session_id"] = serverSessionId ? nlohmann::ordered_json(*serverSessionId) : nlohmann::ordered_json(nullptr);
    j["employee_id"] = employeeId;
    j["login_time"] = JsonTime::format(loginTime);
    // A session with no logout time gives null here.
    j["logout_time"] = timeOrNull(logoutTime);
    j["total_work_seconds"] = totalWorkSeconds;
    j["total_break_seconds"] = totalBreakSeconds;
    j["total_idle_seconds"] = totalIdleSeconds;
    j["status"] = status.toStdString();
    j["device_name"] = deviceName.toStdString();
    j["operating_system"] = operatingSystem.toStdString();
    j["ip_address"] = ipAddress.toStdString();
    j["is_synced"] = isSynced;
    j["created_at"] = timeOrNull(createdAt);
    j["updated_at"] = timeOrNull(updatedAt);
    return j;
}

// Changes only id; the sync flag and the server session id stay as they are.
SessionModel SessionModel::copyWith(qint64 newId) const
{
    SessionModel copy = *this;
    copy.id = newId;
    return copy;
}

QString SessionModel::toString() const
{
    // Employee 7 in status OFFLINE gives "SessionModel(employeeId: 7, status: OFFLINE)".
    return QStringLiteral("SessionModel(employeeId: %1, status: %2)").arg(employeeId).arg(status);
}
