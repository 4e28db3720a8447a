#pragma once

#include "models/session_model.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

class Clock;
class DesktopNotificationService;
class DesktopSessionApi;
class IpService;
class Scheduler;
class SessionRepository;
class SystemInfoService;
class TrackingRepository;

// Ends sessions that run into the day's cut-off (20:00, or 23:59:59.999 for a later start):
// closes the old session with its "LOGOUT" event, tells the server and the user, and creates
// the fresh OFFLINE session that replaces it.
class AutoCheckoutService
{
public:
    static constexpr auto LiveCutoffReason = "AUTO_CHECKOUT_LIVE_8PM_CUTOFF";
    static constexpr auto DayBoundaryReason = "AUTO_CHECKOUT_LIVE_DAY_BOUNDARY";
    static constexpr auto MissedCheckoutReason = "AUTO_CHECKOUT_MISSED_END_WORKING";
    static constexpr int CheckoutAttempts = 3;

    AutoCheckoutService(SessionRepository &sessions, TrackingRepository &tracking, DesktopSessionApi &sessionApi,
                        SystemInfoService &systemInfo, IpService &ip, DesktopNotificationService &notifications,
                        const Clock &clock, Scheduler &scheduler);

    [[nodiscard]] static QDateTime cutoffFor(const QDateTime &t);
    [[nodiscard]] static QDateTime endOfDayFor(const QDateTime &t);
    [[nodiscard]] bool isPastCutoff(const QDateTime &t) const;
    [[nodiscard]] std::chrono::milliseconds durationUntilCutoff(const QDateTime &t) const;
    [[nodiscard]] std::chrono::milliseconds durationUntilEndOfDay(const QDateTime &t) const;

    // Closes the session at its cut-off (or the given stamp) and answers the fresh session;
    // none when the session is gone or already closed.
    QCoro::Task<std::optional<SessionModel>> performLiveCutoff(qint64 sessionId,
                                                               std::optional<QDateTime> cutoff = std::nullopt,
                                                               QString metadata = QString::fromLatin1(LiveCutoffReason));
    // Closes a session found past its cut-off at start-up and answers the fresh session.
    QCoro::Task<SessionModel> recoverFromMissedCheckout(SessionModel session);

private:
    void closeSessionWithNotifications(const QDateTime &at, const QString &metadata, const SessionModel &session);
    QCoro::Task<> checkOutWithRetry(SessionModel session, QDateTime at);
    SessionModel createFreshSession(qint64 employeeId);

    SessionRepository &m_sessions;
    TrackingRepository &m_tracking;
    DesktopSessionApi &m_sessionApi;
    SystemInfoService &m_systemInfo;
    IpService &m_ip;
    DesktopNotificationService &m_notifications;
    const Clock &m_clock;
    Scheduler &m_scheduler;
};
