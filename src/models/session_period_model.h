#pragma once

#include "core/database/tables/session_periods_table.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

// A stretch inside a session that is not working time: a break, idle time or an interruption.
struct SessionPeriodModel
{
    static constexpr auto Break = "BREAK";
    static constexpr auto Idle = "IDLE";
    static constexpr auto TrackingInterrupted = "TRACKING_INTERRUPTED";

    qint64 id = 0;
    std::optional<qint64> serverPeriodId;
    qint64 employeeId = 0;
    qint64 sessionId = 0;
    QString type;
    QDateTime startTime;
    std::optional<QDateTime> endTime;
    std::optional<qint64> durationSeconds;
    std::optional<QString> remarks;
    bool isSynced = false;
    qint64 retryCount = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    static SessionPeriodModel fromDatabase(const SessionPeriodsTableData &row);
    // The stored duration, else end - start, else zero; in whole seconds.
    [[nodiscard]] qint64 duration() const;
    // duration / 60 rounded to the nearest minute, halves away from zero.
    [[nodiscard]] qint64 durationMinutes() const;
    [[nodiscard]] static qint64 roundedMinutes(qint64 seconds);
    [[nodiscard]] bool isBreak() const { return type == QLatin1String(Break); }
    [[nodiscard]] bool isIdle() const { return type == QLatin1String(Idle); }
    [[nodiscard]] bool isTrackingInterrupted() const { return type == QLatin1String(TrackingInterrupted); }
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] QString toString() const;
};
