/*
 * A work session holds its three time totals in seconds, its status and its device details; the
 * optional ids and timestamps stay empty until known.
 */
#pragma once

#include "core/database/tables/sessions_table.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

// One work session.
struct SessionModel
{
    // Local row id, set from the table or by copyWith.
    std::optional<qint64> id;
    std::optional<qint64> serverSessionId;
    qint64 employeeId = 0;
    QDateTime loginTime;
    std::optional<QDateTime> logoutTime;
    qint64 totalWorkSeconds = 0;
    qint64 totalBreakSeconds = 0;
    qint64 totalIdleSeconds = 0;
    QString status;
    QString deviceName;
    QString operatingSystem;
    QString ipAddress;
    bool isSynced = false;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static SessionModel fromDatabase(const SessionsTableData &row);
    // Every column but id, retry_count and sync_error; fails without createdAt/updatedAt.
    [[nodiscard]] SessionsTableCompanion toCompanion() const;
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] SessionModel copyWith(qint64 newId) const;
    [[nodiscard]] QString toString() const;
    // Compares every field, timestamps included.
    bool operator==(const SessionModel &) const = default;
};
