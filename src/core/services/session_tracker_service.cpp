/*
 * Coordinates one work session's lifecycle: attaching, check-in and check-out, breaks, idle
 * switching, sign-out, scheduled automatic checkouts and recovery after the app was not running.
 * Most transitions switch the shared TimerService first, then flush totals to the session row,
 * store the status, record periods and events, and fire server notices whose failures are only
 * logged. Timer ticks are cached in m_pendingTimerState and written every PersistInterval, or at
 * once on transitions. Activity changes reach onActivity only while a subscription is open.
 * Several coroutines hold a QPointer so they touch members after an await only if the object still
 * exists.
 */
#include "core/services/session_tracker_service.h"

#include "core/database/dao/session_dao.h"
#include "core/platform/clock.h"
#include "core/services/auto_checkout_service.h"
#include "core/services/desktop_notification_service.h"
#include "core/services/ip_service.h"
#include "core/services/resource_usage_service.h"
#include "core/services/session_period_service.h"
#include "core/services/system_info_service.h"
#include "core/services/timer_service.h"
#include "core/utils/log_categories.h"
#include "repositories/desktop_session_api.h"
#include "repositories/office_activity_api.h"
#include "repositories/session_repository.h"
#include "repositories/sync_trigger.h"
#include "repositories/tracking_repository.h"

#include <QPointer>

using namespace std::chrono;

namespace {
// Status strings written to the session row; restoreSession compares the stored status with kBreak
// and kOffline.
const QString kActive = QStringLiteral("ACTIVE");
const QString kBreak = QStringLiteral("BREAK");
const QString kIdle = QStringLiteral("IDLE");
const QString kOffline = QStringLiteral("OFFLINE");

// ISO time with milliseconds, used only in log messages.
QString iso(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

// Formats a duration for logs, dropping the sub-second part; e.g. 3725000 ms is 3725 s, printed as
// 1h 2m 5s.
QString humanDuration(milliseconds d)
{
    const qint64 total = duration_cast<seconds>(d).count();
    return QStringLiteral("%1h %2m %3s").arg(total / 3600).arg(total / 60 % 60).arg(total % 60);
}
} // namespace

// The three ScopedTimers share the collaborators' scheduler. m_c keeps only references, so every
// collaborator must outlive this object.
SessionTrackerService::SessionTrackerService(Collaborators collaborators, QObject *parent)
    : QObject(parent)
    , m_c(collaborators)
    , m_autoCheckoutTimer(collaborators.scheduler)
    , m_dayBoundaryTimer(collaborators.scheduler)
    , m_persistTimer(collaborators.scheduler)
{
}

SessionTrackerService::~SessionTrackerService()
{
    // Stops the timer and activity services from invoking handlers bound to this object.
    disconnect(m_timerSubscription);
    disconnect(m_activitySubscription);
}

bool SessionTrackerService::isTimerRunning() const
{
    // Any status other than Stopped counts as running, so idle and tracking-interrupted do too.
    return m_c.timer.status() != TimerStatus::Stopped;
}

// ---- internal operations -------------------------------------------------------------------

void SessionTrackerService::notify(const QString &title, const QString &body)
{
    m_c.notifications.show(title, body); // never fails
}

void SessionTrackerService::logEvent(const QString &eventType)
{
    // Events need both ids, so nothing is logged before attaching or after logout.
    if (!m_sessionId || !m_employeeId) {
        return;
    }
    m_c.tracking.logEvent(*m_sessionId, *m_employeeId, eventType, m_c.systemInfo.getComputerName(),
                          m_c.systemInfo.getOperatingSystemVersion(), m_c.ip.getLocalIpOrUnknown());
}

void SessionTrackerService::flushDurations()
{
    if (!m_sessionId || !m_pendingTimerState) {
        return;
    }
    // The written copy is compared afterwards so that the pending state is cleared only if nothing
    // newer replaced it in the meantime.
    const TimerState written = *m_pendingTimerState;
    try {
        m_c.sessionDao.updateDurations(*m_sessionId, written.workSeconds, written.breakSeconds, written.idleSeconds);
        if (m_pendingTimerState == written) {
            m_pendingTimerState.reset();
        }
    } catch (const std::exception &error) {
        // Kept pending: the next flush retries with the newest totals.
        qCWarning(lcTracking).noquote() << "SessionTrackerService: storing the running totals failed:" << error.what();
    }
}

void SessionTrackerService::listenTimer()
{
    // Disconnecting first keeps repeated calls from startSession and restoreSession from stacking
    // handlers.
    disconnect(m_timerSubscription);
    // Ticks are cached only while a session is attached, but they are always re-emitted to
    // listeners.
    m_timerSubscription = connect(&m_c.timer, &TimerService::ticked, this, [this](const TimerState &state) {
        if (m_sessionId) {
            m_pendingTimerState = state;
        }
        emit timerTicked(state);
    });
    // Totals reach the database at most every PersistInterval rather than on each tick;
    // transitions flush directly in between.
    m_persistTimer.startPeriodic(PersistInterval, [this] { flushDurations(); });
}

void SessionTrackerService::stopPersistTimer()
{
    m_persistTimer.cancel();
}

void SessionTrackerService::listenActivity()
{
    cancelActivitySubscription();
    m_activitySubscription =
        connect(&m_c.activity, &ActivityService::activityChanged, this, &SessionTrackerService::onActivity);
}

void SessionTrackerService::cancelActivitySubscription()
{
    disconnect(m_activitySubscription);
    m_activitySubscription = {};
}

// Awaits a server call, ignores its bool result and logs any exception. Callers do not await this
// helper, so a transition does not wait on the server.
QCoro::Task<> SessionTrackerService::fireServer(QCoro::Task<bool> call, const char *what)
{
    try {
        co_await std::move(call);
    } catch (const std::exception &error) {
        qCWarning(lcTracking).noquote() << "SessionTrackerService:" << what << "notice failed:" << error.what();
    }
}

// Sends the computer name, the IP (or "Unknown"), the OS and the OS version with the check-in; a
// failure is only logged.
QCoro::Task<> SessionTrackerService::sendCheckInNotification()
{
    try {
        co_await m_c.sessionApi.checkIn(m_c.systemInfo.getComputerName(), m_c.ip.getLocalIpOrUnknown(),
                                        m_c.systemInfo.getOperatingSystem(), m_c.systemInfo.getOperatingSystemVersion());
    } catch (const std::exception &error) {
        qCWarning(lcTracking).noquote() << "SessionTrackerService: CHECKIN notice failed:" << error.what();
    }
}

QCoro::Task<> SessionTrackerService::sendCheckOutNotification()
{
    try {
        co_await m_c.sessionApi.checkOut(m_c.systemInfo.getComputerName(), m_c.ip.getLocalIpOrUnknown(),
                                         m_c.systemInfo.getOperatingSystem(),
                                         m_c.systemInfo.getOperatingSystemVersion());
    } catch (const std::exception &error) {
        qCWarning(lcTracking).noquote() << "SessionTrackerService: CHECKOUT notice failed:" << error.what();
    }
}

QCoro::Task<> SessionTrackerService::startMonitors()
{
    // Activity monitoring starts before resource usage. The await lasts until the first usage
    // sample is stored. Both ids must already be set because they are dereferenced.
    m_c.activity.startMonitoring();
    co_await m_c.resourceUsage.startMonitoring(*m_employeeId, *m_sessionId);
}

void SessionTrackerService::stopMonitors()
{
    m_c.activity.stopMonitoring();
    m_c.resourceUsage.stopMonitoring();
}

// ---- attach and check in / out ------------------------------------------------------------

void SessionTrackerService::startSession(qint64 employeeId, qint64 sessionId)
{
    m_employeeId = employeeId;
    m_sessionId = sessionId;
    m_isOnBreak = false;
    m_pendingTimerState.reset();
    // The timer's totals always belong to the attached session: start from what that session
    // has stored (zero for a new one), so a session created after an automatic checkout does
    // not inherit the closed session's totals.
    if (const auto row = m_c.sessionDao.getSessionById(sessionId)) {
        m_c.timer.restore(row->totalWorkSeconds, row->totalBreakSeconds, row->totalIdleSeconds);
    } else {
        m_c.timer.restore(0, 0, 0);
    }
    listenTimer();
}

QCoro::Task<> SessionTrackerService::startTracking()
{
    // Requires startSession or restoreSession first; otherwise nothing happens.
    if (!m_sessionId) {
        co_return;
    }
    m_isOnBreak = false;
    // The status is stored as ACTIVE before the monitors start, and the activity subscription
    // opens only after startMonitors has finished.
    m_c.timer.startWork();
    m_c.sessionDao.updateStatus(*m_sessionId, kActive);
    co_await startMonitors();
    listenActivity();
    // The login time is taken after the monitors start and is the reference for both checkout
    // timers.
    m_loginTime = m_c.clock.now();
    armAutoCheckout(*m_loginTime);
    armDayBoundaryCutoff(*m_loginTime);
    // Neither the check-in notice nor the desktop notification waits on the server.
    sendCheckInNotification();
    notify(QStringLiteral("Working Session Started"), QStringLiteral("Your working session has started successfully."));
}

QCoro::Task<> SessionTrackerService::stopTracking(bool isAutoCheckout, bool notifyUser)
{
    if (!m_sessionId) {
        co_return;
    }
    const qint64 sessionId = *m_sessionId;
    // The timer stops before the flush, which then writes the last cached totals. The monitors
    // stop before the periods are closed and the row goes OFFLINE.
    m_autoCheckoutTimer.cancel();
    m_dayBoundaryTimer.cancel();
    m_c.timer.stop();
    flushDurations();
    stopMonitors();
    m_c.periods.closeOpenPeriods(sessionId);
    // The timer subscription and persist timer stay active, so after a stop the session is still
    // attached and ticks are still cached.
    cancelActivitySubscription();
    m_c.sessionDao.updateStatus(sessionId, kOffline);
    // With notifyUser false, as in the automatic checkout from checkoutAndReplace, neither the
    // CHECKOUT notice nor the desktop notification is sent.
    if (notifyUser) {
        sendCheckOutNotification();
        if (isAutoCheckout) {
            notify(QStringLiteral("Working Session Ended"),
                   QStringLiteral("Your working session was automatically ended at the configured time."));
        } else {
            notify(QStringLiteral("Working Session Stopped"), QStringLiteral("Your working session has ended."));
        }
    }
}

// ---- breaks ---------------------------------------------------------------------------------

QCoro::Task<> SessionTrackerService::startBreak()
{
    if (!m_sessionId) {
        co_return;
    }
    // The flag is set first so that onActivity ignores idle reports during the break.
    m_isOnBreak = true;
    m_c.timer.startBreak();
    // Flushing right after the switch stores the latest cached totals before the break period
    // opens.
    flushDurations();
    m_c.periods.startBreak(*m_employeeId, *m_sessionId);
    m_c.sessionDao.updateStatus(*m_sessionId, kBreak);
    logEvent(QStringLiteral("BREAK_START"));
    // The server notice is fire-and-forget; a failure is only logged.
    fireServer(m_c.sessionApi.breakStart(), "BREAK_START");
}

QCoro::Task<> SessionTrackerService::endBreak()
{
    if (!m_sessionId) {
        co_return;
    }
    m_isOnBreak = false;
    m_c.timer.startWork();
    flushDurations();
    m_c.sessionDao.updateStatus(*m_sessionId, kActive);
    logEvent(QStringLiteral("BREAK_END"));
    m_c.periods.endBreak(*m_sessionId);
    fireServer(m_c.sessionApi.breakEnd(), "BREAK_END");
    // A break restored at start-up ran without the monitors; back at work they run again,
    // like after any other return to ACTIVE.
    if (!m_c.activity.isMonitoring() || !m_c.resourceUsage.isMonitoring()) {
        co_await startMonitors();
        listenActivity();
    }
}

// ---- idle ------------------------------------------------------------------------------------

void SessionTrackerService::onActivity(ActivityStatus status)
{
    // Activity is ignored while no session is attached, during a break and during an office
    // activity.
    if (!m_sessionId || m_isOnBreak || m_isInOfficeActivity) {
        return;
    }
    // An Idle report always runs handleIdle, whatever the timer state. A non-idle report ends idle
    // only when the timer is currently Idle. Neither handler is awaited.
    if (status == ActivityStatus::Idle) {
        handleIdle();
    } else if (m_c.timer.status() == TimerStatus::Idle) {
        handleActive();
    }
}

QCoro::Task<> SessionTrackerService::handleIdle()
{
    // Errors are caught so that nothing escapes into the signal handler. Any steps after the
    // failing one are skipped.
    try {
        m_c.timer.startIdle();
        flushDurations();
        m_c.sessionDao.updateStatus(*m_sessionId, kIdle);
        logEvent(QStringLiteral("IDLE_START"));
        notify(QStringLiteral("Idle Time Detected"), QStringLiteral("You have been inactive for 5 minutes."));
        m_c.periods.startIdle(*m_employeeId, *m_sessionId);
        fireServer(m_c.sessionApi.idle(), "IDLE");
        notify(QStringLiteral("Idle Session Started"), QStringLiteral("Your idle session has started."));
    } catch (const std::exception &error) {
        qCCritical(lcTracking).noquote() << "SessionTrackerService: handling idle failed:" << error.what();
    }
    co_return;
}

QCoro::Task<> SessionTrackerService::handleActive()
{
    try {
        m_c.timer.startWork();
        flushDurations();
        m_c.sessionDao.updateStatus(*m_sessionId, kActive);
        logEvent(QStringLiteral("IDLE_END"));
        m_c.periods.endIdle(*m_sessionId);
        fireServer(m_c.sessionApi.active(), "ACTIVE");
        notify(QStringLiteral("Welcome Back"),
               QStringLiteral("Your idle session has ended and working time has resumed."));
    } catch (const std::exception &error) {
        qCCritical(lcTracking).noquote() << "SessionTrackerService: handling the return from idle failed:"
                                         << error.what();
    }
    co_return;
}

// ---- sign-out -------------------------------------------------------------------------------

QCoro::Task<> SessionTrackerService::logout()
{
    // The QPointer tells whether this object still exists after the sync await, before any member
    // is touched again.
    QPointer<SessionTrackerService> self(this);
    // Everything is stopped, flushed and closed before the sync, so the sync runs after the final
    // totals and closed periods are stored.
    m_autoCheckoutTimer.cancel();
    m_dayBoundaryTimer.cancel();
    m_c.timer.stop();
    flushDurations();
    stopPersistTimer();
    stopMonitors();
    if (m_sessionId) {
        m_c.periods.closeOpenPeriods(*m_sessionId);
    }
    co_await m_c.sync.syncNow(true);
    if (!self) {
        co_return;
    }
    cancelActivitySubscription();
    disconnect(m_timerSubscription);
    m_timerSubscription = {};
    m_sessionId.reset();
    m_employeeId.reset();
    m_loginTime.reset();
    m_pendingInterruption.reset();
    m_pendingTimerState.reset();
    m_isOnBreak = false;
    m_isInOfficeActivity = false;
    m_isResolvingInterruption = false;
    // With every id and flag cleared, the tracker is unattached; startSession or restoreSession is
    // needed before tracking again.
    m_c.timer.reset();
}

// ---- cut-off and day boundary ---------------------------------------------------------------

void SessionTrackerService::armAutoCheckout(const QDateTime &reference)
{
    // Re-arming replaces any earlier cutoff. A duration of zero or less means the cutoff has
    // already passed, so the checkout runs now instead of being scheduled.
    m_autoCheckoutTimer.cancel();
    const milliseconds d = m_c.autoCheckout.durationUntilCutoff(reference);
    if (d.count() > 0) {
        qCInfo(lcTracking).noquote() << "SessionTrackerService: auto-checkout armed, firing in" << humanDuration(d)
                                     << ".";
        m_autoCheckoutTimer.startSingleShot(d, [this] { performAutoCheckout(); });
    } else {
        performAutoCheckout();
    }
}

void SessionTrackerService::armDayBoundaryCutoff(const QDateTime &reference)
{
    m_dayBoundaryTimer.cancel();
    const milliseconds d = m_c.autoCheckout.durationUntilEndOfDay(reference);
    if (d.count() > 0) {
        qCInfo(lcTracking).noquote() << "SessionTrackerService: hard end-of-day boundary armed, firing in"
                                     << humanDuration(d) << ".";
        // The reference is captured by value, so the later checkout computes the end of the day
        // the session started in, not the day the timer fires.
        m_dayBoundaryTimer.startSingleShot(d, [this, reference] { performHardDayBoundaryCheckout(reference); });
    } else {
        performHardDayBoundaryCheckout(reference);
    }
}

void SessionTrackerService::cancelAutoCheckoutForOvertime()
{
    m_autoCheckoutTimer.cancel();
}

QCoro::Task<> SessionTrackerService::performAutoCheckout()
{
    // Passes no cutoff time, unlike the day-boundary path, which passes the end of the login day.
    co_await checkoutAndReplace(std::nullopt, QString::fromLatin1(AutoCheckoutService::LiveCutoffReason));
}

QCoro::Task<> SessionTrackerService::performHardDayBoundaryCheckout(QDateTime reference)
{
    co_await checkoutAndReplace(AutoCheckoutService::endOfDayFor(reference),
                                QString::fromLatin1(AutoCheckoutService::DayBoundaryReason));
}

// Stops the current session without notifying the user, asks AutoCheckoutService to close it and,
// if a new session with an id comes back, attaches to it. The new session only gets startSession;
// the timer is not started for it.
QCoro::Task<> SessionTrackerService::checkoutAndReplace(std::optional<QDateTime> cutoff, QString metadata)
{
    if (!m_sessionId) {
        co_return;
    }
    QPointer<SessionTrackerService> self(this);
    // The id is copied before stopTracking so that the cutoff applies to the session that was
    // current when this began.
    const qint64 sessionId = *m_sessionId;
    try {
        co_await stopTracking(true, false);
        const auto fresh = co_await m_c.autoCheckout.performLiveCutoff(sessionId, cutoff, metadata);
        // Skipped if the object was destroyed during the awaits or if no fresh session with an id
        // came back.
        if (self && fresh && fresh->id) {
            startSession(fresh->employeeId, *fresh->id);
        }
    } catch (const std::exception &error) {
        qCCritical(lcTracking).noquote() << "SessionTrackerService: automatic checkout failed:" << error.what();
    }
}

// ---- interruption recovery ------------------------------------------------------------------

QCoro::Task<> SessionTrackerService::restoreSession(RestoreInput input)
{
    m_employeeId = input.employeeId;
    m_sessionId = input.sessionId;
    m_loginTime = input.loginTime;
    // The break flag is set from the stored status before any branch, so onActivity already
    // ignores idle for a restored break.
    m_isOnBreak = input.status == kBreak;
    m_pendingTimerState.reset();

    // An OFFLINE session is attached with its totals, but nothing runs: the timer is stopped,
    // monitors and activity are off, and no checkout timers are armed.
    if (input.status == kOffline) {
        qCInfo(lcTracking).noquote() << QStringLiteral("SessionTrackerService: sessionId=%1 is OFFLINE — not restoring "
                                                       "timer or elapsed gap. Employee remains OFFLINE until Start "
                                                       "Working is pressed.")
                                            .arg(input.sessionId);
        m_c.timer.stop();
        stopMonitors();
        cancelActivitySubscription();
        // The session's totals stay cumulative: a later check-in continues from what it stored,
        // and its running totals reach the row like those of any other working session.
        m_c.timer.restore(input.workSeconds, input.breakSeconds, input.idleSeconds);
        listenTimer();
        co_return;
    }

    // Ticks are listened to before any branch so that the restored totals are cached and persisted
    // from the start.
    listenTimer();
    // Statuses that are neither OFFLINE nor working skip the gap logic and only re-arm the
    // checkout timers.
    if (SessionRepository::isWorkingStatus(input.status)) {
        // An interruption period still open from an earlier run takes priority. The dialog is
        // raised again with that period's start, and no new period is created because periodExists
        // is true.
        if (const auto open = m_c.periods.getOpenTrackingInterruption(input.sessionId)) {
            qCInfo(lcTracking).noquote()
                << QStringLiteral("SessionTrackerService: sessionId=%1 still has an unresolved interruption open since "
                                  "%2 — re-showing the recovery dialog instead of resuming.")
                       .arg(input.sessionId)
                       .arg(iso(open->startTime));
            m_c.timer.restore(input.workSeconds, input.breakSeconds, input.idleSeconds);
            co_await enterInterruption(true, input.employeeId, open->startTime, input.sessionId);
            armAutoCheckout(input.loginTime);
            armDayBoundaryCutoff(input.loginTime);
            co_return;
        }
        // The gap between the last persisted change and now, in whole seconds. A zero or negative
        // span counts as 0; e.g. 45500 ms gives 45 s.
        const qint64 gapMs = input.lastPersistedChange.msecsTo(m_c.clock.now());
        const qint64 gap = gapMs <= 0 ? 0 : gapMs / 1000;
        // A gap of up to InterruptionThresholdSeconds is credited silently: to break if the stored
        // status is BREAK, otherwise to work. E.g. work 3600 with a 20 s gap restores as 3620.
        if (gap <= InterruptionThresholdSeconds) {
            const bool onBreak = input.status == kBreak;
            const qint64 work = onBreak ? input.workSeconds : input.workSeconds + gap;
            const qint64 brk = onBreak ? input.breakSeconds + gap : input.breakSeconds;
            qCInfo(lcTracking).noquote()
                << QStringLiteral("SessionTrackerService: restoring sessionId=%1 status=%2 workSeconds=%3->%4 "
                                  "breakSeconds=%5->%6 idleSeconds=%7 (gapSeconds=%8 since %9).")
                       .arg(input.sessionId)
                       .arg(input.status)
                       .arg(input.workSeconds)
                       .arg(work)
                       .arg(input.breakSeconds)
                       .arg(brk)
                       .arg(input.idleSeconds)
                       .arg(gap)
                       .arg(iso(input.lastPersistedChange));
            m_c.timer.restore(work, brk, input.idleSeconds);
            // A restored break does not start the monitors; endBreak starts them when the user
            // returns.
            if (onBreak) {
                m_c.timer.startBreak();
            } else {
                m_c.timer.startWork();
                co_await startMonitors();
                listenActivity();
            }
            armAutoCheckout(input.loginTime);
            armDayBoundaryCutoff(input.loginTime);
            co_return;
        }
        qCInfo(lcTracking).noquote()
            << QStringLiteral("SessionTrackerService: sessionId=%1 gap of %2s since %3 exceeds the %4s threshold — "
                              "entering TRACKING_INTERRUPTED instead of resuming %5.")
                   .arg(input.sessionId)
                   .arg(gap)
                   .arg(iso(input.lastPersistedChange))
                   .arg(InterruptionThresholdSeconds)
                   .arg(input.status);
        // Past the threshold the gap is credited to nothing. The totals are restored as stored,
        // open periods close at the last persisted change, and an interruption period starts
        // there.
        m_c.timer.restore(input.workSeconds, input.breakSeconds, input.idleSeconds);
        m_c.periods.closeOpenPeriods(input.sessionId, input.lastPersistedChange);
        co_await enterInterruption(false, input.employeeId, input.lastPersistedChange, input.sessionId);
    }
    // Reached for non-working statuses and for the over-threshold case, which still arms both
    // checkout timers while the interruption is pending.
    armAutoCheckout(input.loginTime);
    armDayBoundaryCutoff(input.loginTime);
}

QCoro::Task<> SessionTrackerService::enterInterruption(bool periodExists, qint64 employeeId, QDateTime start,
                                                       qint64 sessionId)
{
    // Nothing is recorded while the user decides: activity handling and the monitors stop. The
    // break and office flags are cleared because the interruption replaces them.
    cancelActivitySubscription();
    stopMonitors();
    if (!periodExists) {
        m_c.periods.startTrackingInterrupted(employeeId, sessionId, start);
    }
    m_isOnBreak = false;
    m_isInOfficeActivity = false;
    m_c.timer.startTrackingInterrupted();
    // Kept until resumeFromInterruption or endSessionFromInterruption finalizes it;
    // canResolveInterruption requires it.
    m_pendingInterruption = TrackingInterruptionEvent{start};
    emit interruptionRaised(*m_pendingInterruption);
    co_return;
}

QCoro::Task<> SessionTrackerService::finalizeTrackingInterruption(QDateTime end, qint64 sessionId, QDateTime start)
{
    // The duration in whole seconds, never negative; e.g. 125900 ms gives 125.
    const qint64 ms = start.msecsTo(end);
    const qint64 seconds = ms <= 0 ? 0 : ms / 1000;
    qCInfo(lcTracking).noquote() << QStringLiteral("[TrackingInterrupted] startTime: %1, endTime: %2, durationSeconds: %3")
                                        .arg(iso(start), iso(end))
                                        .arg(seconds);
    // The interruption is reported to the server as a break of that length before the local period
    // is closed. If the call throws, the period stays open.
    co_await m_c.officeActivityApi.createBreak(seconds, start, end);
    m_c.periods.endTrackingInterrupted(sessionId, end);
}

bool SessionTrackerService::canResolveInterruption() const
{
    // Requires an attached session, a pending interruption, the timer in TrackingInterrupted and
    // no resolution already running, so a repeated request runs only once.
    return m_sessionId && m_pendingInterruption && m_c.timer.status() == TimerStatus::TrackingInterrupted
           && !m_isResolvingInterruption;
}

QCoro::Task<> SessionTrackerService::resumeFromInterruption()
{
    if (!canResolveInterruption()) {
        co_return;
    }
    QPointer<SessionTrackerService> self(this);
    m_isResolvingInterruption = true;
    const qint64 sessionId = *m_sessionId;
    try {
        // If finalizing throws, the exception reaches the caller and the interruption stays
        // pending, so it can be resolved again once the flag is cleared.
        co_await finalizeTrackingInterruption(m_c.clock.now(), sessionId, m_pendingInterruption->startedAt);
        m_pendingInterruption.reset();
        m_isOnBreak = false;
        m_c.timer.startWork();
        flushDurations();
        m_c.sessionDao.updateStatus(sessionId, kActive);
        co_await startMonitors();
        listenActivity();
        // The checkout timers are re-armed from the login time, or from now when none is known.
        const QDateTime reference = m_loginTime.value_or(m_c.clock.now());
        armAutoCheckout(reference);
        armDayBoundaryCutoff(reference);
        notify(QStringLiteral("Working Session Resumed"), QStringLiteral("Tracking has resumed after the interruption."));
    } catch (...) {
        // The flag is cleared only if the object survived the awaits, and then the error is
        // rethrown to the caller.
        if (self) {
            m_isResolvingInterruption = false;
        }
        throw;
    }
    m_isResolvingInterruption = false;
}

QCoro::Task<> SessionTrackerService::endSessionFromInterruption()
{
    if (!canResolveInterruption()) {
        co_return;
    }
    QPointer<SessionTrackerService> self(this);
    m_isResolvingInterruption = true;
    try {
        co_await finalizeTrackingInterruption(m_c.clock.now(), *m_sessionId, m_pendingInterruption->startedAt);
        m_pendingInterruption.reset();
        // Uses the default arguments: a manual stop that notifies the user and sends CHECKOUT.
        co_await stopTracking();
    } catch (...) {
        if (self) {
            m_isResolvingInterruption = false;
        }
        throw;
    }
    m_isResolvingInterruption = false;
}
