/*
 * Works out each session's cut-off from its login time and ends sessions that reach it. The live
 * path and the start-up path both go through closeSessionWithNotifications. It closes the session
 * locally, logs the LOGOUT event, starts the server checkout without waiting for it and notifies
 * the user. createFreshSession then stores the OFFLINE session that replaces the closed one. The
 * current time comes from the injected Clock and retry pauses from the Scheduler.
 */
#include "core/services/auto_checkout_service.h"

#include "core/platform/clock.h"
#include "core/platform/scheduler.h"
#include "core/services/desktop_notification_service.h"
#include "core/services/ip_service.h"
#include "core/services/system_info_service.h"
#include "core/utils/log_categories.h"
#include "repositories/desktop_session_api.h"
#include "repositories/session_repository.h"
#include "repositories/tracking_repository.h"

using namespace std::chrono;

AutoCheckoutService::AutoCheckoutService(SessionRepository &sessions, TrackingRepository &tracking,
                                         DesktopSessionApi &sessionApi, SystemInfoService &systemInfo, IpService &ip,
                                         DesktopNotificationService &notifications, const Clock &clock,
                                         Scheduler &scheduler)
    : m_sessions(sessions)
    , m_tracking(tracking)
    , m_sessionApi(sessionApi)
    , m_systemInfo(systemInfo)
    , m_ip(ip)
    , m_notifications(notifications)
    , m_clock(clock)
    , m_scheduler(scheduler)
{
}

// The login is judged in local time. A 14:30 start gets 20:00 the same day, while a start at 20:00
// or 21:15 gets 23:59:59.999 of that day, since 20:00 must lie strictly after the login.
QDateTime AutoCheckoutService::cutoffFor(const QDateTime &t)
{
    const QDateTime local = t.toLocalTime();
    const QDateTime eightPm(local.date(), QTime(20, 0));
    return eightPm > local ? eightPm : endOfDayFor(local);
}

// Only the local date of the moment counts; the time part becomes the last millisecond of that
// day.
QDateTime AutoCheckoutService::endOfDayFor(const QDateTime &t)
{
    return QDateTime(t.toLocalTime().date(), QTime(23, 59, 59, 999));
}

// Reaching the cut-off exactly already counts as past.
bool AutoCheckoutService::isPastCutoff(const QDateTime &t) const
{
    return m_clock.now() >= cutoffFor(t);
}

// Negative once the cut-off has passed, e.g. -60000 ms one minute after 20:00.
milliseconds AutoCheckoutService::durationUntilCutoff(const QDateTime &t) const
{
    return milliseconds(m_clock.now().msecsTo(cutoffFor(t)));
}

milliseconds AutoCheckoutService::durationUntilEndOfDay(const QDateTime &t) const
{
    return milliseconds(m_clock.now().msecsTo(endOfDayFor(t)));
}

QCoro::Task<std::optional<SessionModel>> AutoCheckoutService::performLiveCutoff(qint64 sessionId,
                                                                                std::optional<QDateTime> cutoff,
                                                                                QString metadata)
{
    // The session is read again from the repository, so a close that happened in the meantime
    // makes this a no-op.
    const auto session = m_sessions.getSessionById(sessionId);
    if (!session || session->logoutTime) {
        qCInfo(lcTracking).noquote() << QStringLiteral("AutoCheckoutService: live cutoff skipped for session %1 — no "
                                                       "active session to auto-checkout (already checked out).")
                                            .arg(sessionId);
        co_return std::nullopt;
    }
    // A supplied stamp is used as given; otherwise the login's own cut-off is used, not the
    // current time.
    const QDateTime stamp = cutoff.value_or(cutoffFor(session->loginTime));
    qCInfo(lcTracking).noquote() << QStringLiteral("AutoCheckoutService: live cutoff reached for session %1 — checkout "
                                                   "stamped at %2.")
                                        .arg(sessionId)
                                        .arg(stamp.toString(Qt::ISODateWithMs));
    closeSessionWithNotifications(stamp, metadata, *session);
    co_return createFreshSession(session->employeeId);
}

QCoro::Task<SessionModel> AutoCheckoutService::recoverFromMissedCheckout(SessionModel session)
{
    // The stamp is the cut-off the session should have had, not the moment of recovery, so a
    // session left open overnight ends at its own 20:00 or end of day.
    const QDateTime stamp = cutoffFor(session.loginTime);
    qCInfo(lcTracking).noquote() << QStringLiteral("AutoCheckoutService: auto-checkout for session %1 (login %2) — "
                                                   "checkout stamped at %3.")
                                        .arg(session.id.value_or(0))
                                        .arg(session.loginTime.toString(Qt::ISODateWithMs))
                                        .arg(stamp.toString(Qt::ISODateWithMs));
    closeSessionWithNotifications(stamp, QString::fromLatin1(MissedCheckoutReason), session);
    // Runs even when the session has no id and nothing was closed.
    co_return createFreshSession(session.employeeId);
}

void AutoCheckoutService::closeSessionWithNotifications(const QDateTime &at, const QString &metadata,
                                                        const SessionModel &session)
{
    // Without an id there is nothing to close, log or send.
    if (!session.id) {
        return;
    }
    m_sessions.closeSession(*session.id, at);
    m_tracking.logEvent(*session.id, session.employeeId, QStringLiteral("LOGOUT"), session.deviceName,
                        session.operatingSystem, session.ipAddress, metadata);
    checkOutWithRetry(session, at); // fired: the local close stands whatever the server says
    m_notifications.show(QStringLiteral("Working Session Ended"),
                         QStringLiteral("Your working session was automatically ended at the configured time."));
}

QCoro::Task<> AutoCheckoutService::checkOutWithRetry(SessionModel session, QDateTime at)
{
    const qint64 id = session.id.value_or(0);
    // Up to three tries: a 2 s pause after the first failure and a 4 s pause after the second,
    // with none after the last.
    for (int attempt = 1; attempt <= CheckoutAttempts; ++attempt) {
        bool accepted = false;
        // A thrown error counts the same as a refusal and leads to the next attempt.
        try {
            accepted = co_await m_sessionApi.checkOut(session.deviceName, session.ipAddress, session.operatingSystem,
                                                      session.operatingSystem, at);
        } catch (const std::exception &error) {
            qCWarning(lcTracking).noquote() << "AutoCheckoutService: checkout notification error:" << error.what();
        }
        if (accepted) {
            qCInfo(lcTracking).noquote()
                << QStringLiteral("AutoCheckoutService: checkout notification sent for session %1 (attempt %2).")
                       .arg(id)
                       .arg(attempt);
            co_return;
        }
        qCWarning(lcTracking).noquote()
            << QStringLiteral("AutoCheckoutService: checkout notification failed for session %1 (attempt %2/%3).")
                   .arg(id)
                   .arg(attempt)
                   .arg(CheckoutAttempts);
        if (attempt < CheckoutAttempts) {
            co_await m_scheduler.sleep(seconds(attempt * 2));
        }
    }
    // Reached only when no attempt was accepted. The session was already closed locally before
    // this coroutine started.
    qCWarning(lcTracking).noquote()
        << QStringLiteral("AutoCheckoutService: giving up on checkout notification for session %1 after %2 attempts — "
                          "local session remains closed regardless.")
               .arg(id)
               .arg(CheckoutAttempts);
}

SessionModel AutoCheckoutService::createFreshSession(qint64 employeeId)
{
    // One timestamp serves as login, creation and update time, so the three agree.
    const QDateTime now = m_clock.now();
    SessionModel fresh;
    fresh.employeeId = employeeId;
    fresh.loginTime = now;
    fresh.status = QStringLiteral("OFFLINE");
    fresh.deviceName = m_systemInfo.getComputerName();
    fresh.operatingSystem = m_systemInfo.getOperatingSystemVersion();
    fresh.ipAddress = m_ip.getLocalIpOrUnknown();
    fresh.isSynced = false;
    fresh.createdAt = now;
    fresh.updatedAt = now;
    // The model built here has no id; the one createSession returns is attached through copyWith
    // for the answer.
    const qint64 id = m_sessions.createSession(fresh);
    qCInfo(lcTracking).noquote() << QStringLiteral("AutoCheckoutService: created fresh session %1 for employee %2 — "
                                                   "Start Working required to begin tracking.")
                                        .arg(id)
                                        .arg(employeeId);
    return fresh.copyWith(id);
}
