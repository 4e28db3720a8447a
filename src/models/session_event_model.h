#pragma once

#include "core/database/tables/tracking_events_table.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

// One row of the event log.
struct SessionEventModel
{
    std::optional<qint64> id;
    std::optional<qint64> serverEventId;
    qint64 sessionId = 0;
    qint64 employeeId = 0;
    QString eventType;
    QDateTime eventTime;
    QString deviceName;
    QString operatingSystem;
    QString ipAddress;
    std::optional<QString> metadata;
    bool isSynced = false;
    QDateTime createdAt;

    static SessionEventModel fromDatabase(const TrackingEventsTableData &row);
    // server_event_id null and is_synced false whatever the model says.
    [[nodiscard]] TrackingEventsTableCompanion toCompanion() const;
    // The payload queued for the server.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] SessionEventModel copyWith(qint64 newId) const;
    [[nodiscard]] QString toString() const;
};
