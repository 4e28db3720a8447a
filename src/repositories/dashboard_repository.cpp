/*
 * Builds the dashboard summary by asking the auth repository for the signed-in employee, then the
 * session repository for that employee's current session. The session's status, totals and device
 * details are copied into the model.
 */
#include "repositories/dashboard_repository.h"

#include "core/platform/clock.h"
#include "repositories/auth_repository.h"
#include "repositories/session_repository.h"

QCoro::Task<std::optional<DashboardModel>> DashboardRepository::getDashboardData()
{
    const std::optional<EmployeeModel> employee = co_await m_auth.getCurrentEmployee();
    if (!employee) {
        co_return std::nullopt;
    }
    DashboardModel data;
    data.employee = *employee;
    data.isLoaded = true;
    // The current session is the open row that SessionRepository::choose picks. isOpen is true
    // only when that session has no logout time.
    if (const auto session = m_sessions.getCurrentSession(employee->employeeId)) {
        data.session = *session;
        data.status = session->status;
        data.workSeconds = session->totalWorkSeconds;
        data.breakSeconds = session->totalBreakSeconds;
        data.idleSeconds = session->totalIdleSeconds;
        data.ipAddress = session->ipAddress;
        data.operatingSystem = session->operatingSystem;
        data.deviceName = session->deviceName;
        data.isOpen = !session->logoutTime.has_value();
    } else {
        // Not stored: it only gives the screen something to show until the employee checks in.
        SessionModel placeholder;
        placeholder.employeeId = employee->employeeId;
        // The placeholder's loginTime is the clock's time at this call, so it changes each time
        // the dashboard is rebuilt.
        placeholder.loginTime = m_clock.now();
        placeholder.status = QStringLiteral("OFFLINE");
        data.session = placeholder;
        data.status = placeholder.status;
        data.isOpen = false;
    }
    co_return data;
}
