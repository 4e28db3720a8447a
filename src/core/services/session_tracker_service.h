/*
 * Declares the session tracker, a QObject that holds the current session's ids, flags and pending
 * state and drives a set of collaborators passed in by reference. Public coroutines are the user
 * and start-up actions, and private helpers implement the shared steps and the scheduled
 * checkouts. Three ScopedTimers schedule the automatic checkout, the hard end-of-day checkout and
 * the periodic storing of the timer's totals. Two signals report timer ticks and raised
 * interruptions to listeners.
 */
#pragma once

#include "core/platform/scheduler.h"
#include "core/services/activity_service.h"
#include "models/timer_state.h"
#include "models/tracking_interruption_event.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <optional>

class AutoCheckoutService;
class Clock;
class DesktopNotificationService;
class DesktopSessionApi;
class IpService;
class OfficeActivityApi;
class ResourceUsageService;
class SessionDao;
class SessionPeriodService;
class SyncTrigger;
class SystemInfoService;
class TimerService;
class TrackingRepository;

// The one object that knows which work session is current and in which state it is. For every
// change it drives, in a fixed order, the timer, the stored status and totals, the periods, the
// event log, the monitors, the server notice and the desktop notification.
class SessionTrackerService : public QObject
{
    Q_OBJECT
public:
    // How often the cached timer totals are written to the session row.
    static constexpr std::chrono::seconds PersistInterval{8};
    // A restart gap of this many seconds or less is credited to work or break; a longer gap
    // becomes a tracking interruption.
    static constexpr qint64 InterruptionThresholdSeconds = 30;

    // All members are references, so each object must outlive the tracker. clock supplies every
    // current time, and scheduler backs the three timers.
    struct Collaborators
    {
        ActivityService &activity;
        TimerService &timer;
        SessionDao &sessionDao;
        TrackingRepository &tracking;
        SyncTrigger &sync;
        SystemInfoService &systemInfo;
        IpService &ip;
        ResourceUsageService &resourceUsage;
        SessionPeriodService &periods;
        DesktopSessionApi &sessionApi;
        OfficeActivityApi &officeActivityApi;
        AutoCheckoutService &autoCheckout;
        DesktopNotificationService &notifications;
        const Clock &clock;
        Scheduler &scheduler;
    };

    // What a restore needs to know of the session.
    struct RestoreInput
    {
        qint64 sessionId = 0;
        qint64 employeeId = 0;
        // Chooses the restore path: OFFLINE, BREAK, other working statuses and the rest are
        // handled differently.
        QString status;
        qint64 workSeconds = 0;
        qint64 breakSeconds = 0;
        qint64 idleSeconds = 0;
        // The reference for both checkout timers after a restore.
        QDateTime loginTime;
        QDateTime lastPersistedChange; // the row's updated_at, or its login time
    };

    explicit SessionTrackerService(Collaborators collaborators, QObject *parent = nullptr);
    ~SessionTrackerService() override;

    // Attaches the tracker to a session; it stays as stored until startTracking.
    void startSession(qint64 employeeId, qint64 sessionId);
    QCoro::Task<> startTracking();
    // The defaults describe a manual stop: the wording is not the automatic-checkout one, and the
    // user is notified.
    QCoro::Task<> stopTracking(bool isAutoCheckout = false, bool notify = true);
    QCoro::Task<> startBreak();
    QCoro::Task<> endBreak();
    // While set, onActivity ignores activity reports; enterInterruption and logout clear it.
    void startOfficeActivity() { m_isInOfficeActivity = true; }
    void endOfficeActivity() { m_isInOfficeActivity = false; }
    // Detaches at sign-out: totals stored, periods closed, a manual sync run.
    QCoro::Task<> logout();
    QCoro::Task<> restoreSession(RestoreInput input);
    // Does nothing unless canResolveInterruption holds. A failure is rethrown after the
    // in-progress flag is cleared.
    QCoro::Task<> resumeFromInterruption();
    // Same guard and failure handling as resumeFromInterruption, but it ends the session with a
    // manual stop.
    QCoro::Task<> endSessionFromInterruption();
    // Keeps only the day-boundary timer armed.
    void cancelAutoCheckoutForOvertime();

    [[nodiscard]] bool isTimerRunning() const;
    [[nodiscard]] std::optional<TrackingInterruptionEvent> pendingInterruption() const { return m_pendingInterruption; }
    [[nodiscard]] std::optional<qint64> currentSessionId() const { return m_sessionId; }
    [[nodiscard]] std::optional<qint64> currentEmployeeId() const { return m_employeeId; }
    [[nodiscard]] bool isOnBreak() const { return m_isOnBreak; }
    [[nodiscard]] bool isInOfficeActivity() const { return m_isInOfficeActivity; }
    [[nodiscard]] std::optional<QDateTime> loginTime() const { return m_loginTime; }
    [[nodiscard]] bool isAutoCheckoutArmed() const { return m_autoCheckoutTimer.isActive(); }
    [[nodiscard]] bool isDayBoundaryArmed() const { return m_dayBoundaryTimer.isActive(); }

signals:
    // The timer's totals, every second.
    void timerTicked(const TimerState &state);
    // Emitted when a restore enters an interruption or shows it again; it carries the
    // interruption's start time.
    void interruptionRaised(const TrackingInterruptionEvent &event);

private:
    void notify(const QString &title, const QString &body);
    void logEvent(const QString &eventType);
    void flushDurations();
    void listenTimer();
    void stopPersistTimer();
    void listenActivity();
    void cancelActivitySubscription();
    QCoro::Task<> sendCheckInNotification();
    QCoro::Task<> sendCheckOutNotification();
    QCoro::Task<> fireServer(QCoro::Task<bool> call, const char *what);
    void onActivity(ActivityStatus status);
    QCoro::Task<> handleIdle();
    QCoro::Task<> handleActive();
    QCoro::Task<> startMonitors();
    void stopMonitors();

    void armAutoCheckout(const QDateTime &reference);
    void armDayBoundaryCutoff(const QDateTime &reference);
    QCoro::Task<> performAutoCheckout();
    QCoro::Task<> performHardDayBoundaryCheckout(QDateTime reference);
    QCoro::Task<> checkoutAndReplace(std::optional<QDateTime> cutoff, QString metadata);

    QCoro::Task<> enterInterruption(bool periodExists, qint64 employeeId, QDateTime start, qint64 sessionId);
    QCoro::Task<> finalizeTrackingInterruption(QDateTime end, qint64 sessionId, QDateTime start);
    [[nodiscard]] bool canResolveInterruption() const;

    Collaborators m_c;
    std::optional<qint64> m_sessionId;
    std::optional<qint64> m_employeeId;
    // Set during a break; onActivity ignores activity while it is true.
    bool m_isOnBreak = false;
    bool m_isInOfficeActivity = false;
    // Set by startTracking or restoreSession and cleared at logout; it is the reference for the
    // checkout timers.
    std::optional<QDateTime> m_loginTime;
    // The newest tick's totals that are not yet stored. They are cleared once written, unless a
    // newer tick replaced them.
    std::optional<TimerState> m_pendingTimerState;
    std::optional<TrackingInterruptionEvent> m_pendingInterruption;
    // Prevents two interruption resolutions from running at once.
    bool m_isResolvingInterruption = false;
    // The handles are kept so that listenTimer and listenActivity can replace their connections.
    QMetaObject::Connection m_timerSubscription;
    QMetaObject::Connection m_activitySubscription;
    // Single-shot timers for the configured cutoff and the end of the login day, re-armed on every
    // start, restore and resume.
    ScopedTimer m_autoCheckoutTimer;
    ScopedTimer m_dayBoundaryTimer;
    ScopedTimer m_persistTimer;
};
