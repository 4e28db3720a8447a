#pragma once

#include "models/employee_model.h"
#include "models/session_model.h"

#include <QString>

#include <optional>

// The dashboard's summary of the current session. Durations are whole seconds.
struct DashboardModel
{
    EmployeeModel employee;
    SessionModel session;
    QString status;
    qint64 workSeconds = 0;
    qint64 breakSeconds = 0;
    qint64 idleSeconds = 0;
    QString ipAddress;
    QString operatingSystem;
    QString deviceName;
    bool isLoaded = true;
    bool isOpen = false;

    // New durations, and optionally a new session and status; everything else kept.
    [[nodiscard]] DashboardModel copyWith(qint64 work, qint64 breakTime, qint64 idle,
                                          std::optional<SessionModel> newSession = std::nullopt,
                                          std::optional<QString> newStatus = std::nullopt) const
    {
        DashboardModel next = *this;
        next.workSeconds = work;
        next.breakSeconds = breakTime;
        next.idleSeconds = idle;
        if (newSession) {
            next.session = std::move(*newSession);
        }
        if (newStatus) {
            next.status = std::move(*newStatus);
        }
        next.isLoaded = true;
        return next;
    }
};
