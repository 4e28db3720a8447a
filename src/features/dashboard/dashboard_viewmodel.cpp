/*
 * Backs the dashboard screen. initializeAsync loads the dashboard data, then tries to refresh the
 * profile. On success it subscribes to the tracker's ticks and interruptions and to the stored
 * current session. A tick replaces the three counters, and a session record replaces the status,
 * and also the counters while the timer is stopped. The controls forward to the tracker through
 * runControl, which reports failures through actionFailed. A pending interruption is held until
 * takePendingInterruption hands it to a dialog state whose two choices call back into this
 * instance.
 */
#include "features/dashboard/dashboard_viewmodel.h"

#include "core/platform/clock.h"
#include "core/services/connectivity_service.h"
#include "core/services/session_tracker_service.h"
#include "core/services/shift_validation_service.h"
#include "core/utils/duration_formatter.h"
#include "core/utils/log_categories.h"
#include "features/dashboard/tracking_interruption_dialog_viewmodel.h"
#include "repositories/auth_repository.h"
#include "repositories/dashboard_repository.h"
#include "repositories/session_repository.h"

#include <QJSEngine>
#include <QPointer>

#include <exception>

namespace {
const QString kOffline = QStringLiteral("OFFLINE");
const QString kBreak = QStringLiteral("BREAK");

// Rethrows the captured exception to read its what() text. Anything not derived from
// std::exception gives "unknown error".
QString textOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}
} // namespace

DashboardViewModel::DashboardViewModel(Collaborators collaborators, QObject *parent)
    : QObject(parent)
    , m_c(collaborators)
{
    // Connectivity changes only re-notify, because online() asks the service each time it is read.
    m_connectivitySubscription =
        connect(&m_c.connectivity, &ConnectivityService::connectivityChanged, this, &DashboardViewModel::changed);
}

DashboardViewModel::~DashboardViewModel() { dispose(); }

QString DashboardViewModel::displayName() const
{
    // The fetched profile's name comes first, then the dashboard's employee name, skipping empty
    // ones. "Employee" is used when neither has a name.
    if (m_profile && !m_profile->name.isEmpty()) {
        return m_profile->name;
    }
    if (m_data && !m_data->employee.name.isEmpty()) {
        return m_data->employee.name;
    }
    return QStringLiteral("Employee");
}

QString DashboardViewModel::employeeCode() const
{
    if (m_profile && !m_profile->employeeCode.isEmpty()) {
        return m_profile->employeeCode;
    }
    // An employee code that is present but empty is still returned from the dashboard data. Only
    // an absent one falls through to the empty result.
    if (m_data && m_data->employee.employeeCode) {
        return *m_data->employee.employeeCode;
    }
    return {};
}

QString DashboardViewModel::avatarUrl() const
{
    return m_profile && m_profile->avatar ? *m_profile->avatar : QString();
}

QString DashboardViewModel::statusText() const { return m_data ? m_data->status : QString(); }
QString DashboardViewModel::ipAddress() const { return m_data ? m_data->ipAddress : QString(); }
QString DashboardViewModel::deviceName() const { return m_data ? m_data->deviceName : QString(); }
QString DashboardViewModel::operatingSystem() const { return m_data ? m_data->operatingSystem : QString(); }
bool DashboardViewModel::online() const { return m_c.connectivity.isConnected(); }
qint64 DashboardViewModel::workSeconds() const { return m_data ? m_data->workSeconds : 0; }
qint64 DashboardViewModel::breakSeconds() const { return m_data ? m_data->breakSeconds : 0; }
qint64 DashboardViewModel::idleSeconds() const { return m_data ? m_data->idleSeconds : 0; }
// These go through the getters, so with no data each one formats 0.
QString DashboardViewModel::workTime() const { return DurationFormatter::hhmmss(workSeconds()); }
QString DashboardViewModel::breakTime() const { return DurationFormatter::hhmmss(breakSeconds()); }
QString DashboardViewModel::idleTime() const { return DurationFormatter::hhmmss(idleSeconds()); }

// Exact comparisons: a status in another case is not a known one.
bool DashboardViewModel::isSessionActive() const { return m_data && m_data->status != kOffline; }
// With no data both checks are false. Any status other than OFFLINE counts as an active session,
// including an unknown one.
bool DashboardViewModel::isOnBreak() const { return m_data && m_data->status == kBreak; }

QString DashboardViewModel::workingStateText() const
{
    // Example: "BREAK" gives "On Break", "IDLE" gives "Working time is Active", and no data gives
    // "Working time is Stopped".
    if (!isSessionActive()) {
        return QStringLiteral("Working time is Stopped");
    }
    return isOnBreak() ? QStringLiteral("On Break") : QStringLiteral("Working time is Active");
}

QString DashboardViewModel::variantFor(const QString &status)
{
    // The status is upper-cased first, so "break" and "Break" both give "onBreak". An unknown or
    // empty status gives "info".
    const QString upper = status.toUpper();
    if (upper == QLatin1String("ACTIVE")) {
        return QStringLiteral("active");
    }
    if (upper == QLatin1String("BREAK")) {
        return QStringLiteral("onBreak");
    }
    if (upper == QLatin1String("IDLE")) {
        return QStringLiteral("idle");
    }
    if (upper == QLatin1String("OFFLINE")) {
        return QStringLiteral("offline");
    }
    return QStringLiteral("info");
}

QString DashboardViewModel::timerTone(const QString &title)
{
    // The title is lower-cased first, so "Working Time" matches. Any title not listed gives
    // "info".
    const QString lower = title.toLower();
    if (lower == QLatin1String("working time")) {
        return QStringLiteral("active");
    }
    if (lower == QLatin1String("break time")) {
        return QStringLiteral("onBreak");
    }
    if (lower == QLatin1String("idle time")) {
        return QStringLiteral("idle");
    }
    return QStringLiteral("info");
}

void DashboardViewModel::initialize() { initializeAsync(); }

QCoro::Task<> DashboardViewModel::initializeAsync()
{
    QPointer<DashboardViewModel> self(this);
    m_loading = true;
    m_errorText.clear();
    emit changed();

    // Keeps the first failure, from either the dashboard step or the profile step, so that the
    // error path below runs once for both.
    std::exception_ptr failure;
    try {
        std::optional<DashboardModel> data = co_await m_c.dashboard.getDashboardData();
        if (!self) {
            co_return;
        }
        m_data = std::move(data);
    } catch (...) {
        failure = std::current_exception();
    }
    // The profile is fetched only after the dashboard data has loaded. An empty profile result
    // keeps the profile already held.
    if (!failure) {
        try {
            std::optional<UserProfileModel> profile = co_await m_c.auth.fetchProfile();
            if (!self) {
                co_return;
            }
            if (profile) {
                m_profile = std::move(profile);
            }
        } catch (const AuthApiException &e) {
            // Offline or refused: the card falls back to the stored employee.
            qCInfo(lcUi).noquote() << "DashboardViewModel: profile not refreshed:" << e.what();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!self) {
        co_return;
    }
    // On failure m_data is cleared, so hasData becomes false and no new subscriptions are made.
    // Connections from an earlier initialisation stay in place, and onTick and onSessionChanged
    // ignore updates while m_data is empty.
    if (failure) {
        // No endless loader: the screen offers the text and a retry.
        m_errorText = textOf(failure);
        qCWarning(lcUi).noquote() << "DashboardViewModel: could not load the dashboard:" << m_errorText;
        m_data.reset();
        m_loading = false;
        emit changed();
        co_return;
    }

    // A pending interruption from the tracker is copied only when one exists, so one already held
    // here is not cleared by this step.
    if (const auto pending = m_c.tracker.pendingInterruption()) {
        m_pendingInterruption = pending;
    }
    m_loading = false;
    emit changed();

    // Each connection is dropped before it is made again, so repeated initialisation does not
    // stack handlers or double the ticks.
    disconnect(m_tickSubscription);
    m_tickSubscription = connect(&m_c.tracker, &SessionTrackerService::timerTicked, this, &DashboardViewModel::onTick);
    disconnect(m_interruptionSubscription);
    m_interruptionSubscription = connect(&m_c.tracker, &SessionTrackerService::interruptionRaised, this,
                                         &DashboardViewModel::onInterruption);
    // If the dashboard returned no data, the old watch is cancelled and nothing replaces it.
    m_sessionSubscription.cancel();
    if (m_data) {
        m_sessionSubscription = m_c.sessions.watchCurrentSession(
            m_data->employee.employeeId, [this](std::optional<SessionModel> record) { onSessionChanged(record); });
    }
}

void DashboardViewModel::onTick(const TimerState &state)
{
    if (!m_data) {
        return;
    }
    // Only the three counters come from the tick. The status and the other fields keep their last
    // values.
    m_data = m_data->copyWith(state.workSeconds, state.breakSeconds, state.idleSeconds);
    emit changed();
}

void DashboardViewModel::onSessionChanged(const std::optional<SessionModel> &record)
{
    // Empty records, and records that arrive before data has loaded, are ignored.
    if (!record || !m_data) {
        return;
    }
    const bool running = m_c.tracker.isTimerRunning();
    const bool statusChanged = record->status != m_data->status;
    if (running) {
        // The stored totals lag the timer by up to one write interval: keep the shown clocks.
        m_data = m_data->copyWith(m_data->workSeconds, m_data->breakSeconds, m_data->idleSeconds, *record,
                                  record->status);
    } else {
        m_data = m_data->copyWith(record->totalWorkSeconds, record->totalBreakSeconds, record->totalIdleSeconds,
                                  *record, record->status);
    }
    // While the timer runs, a record re-notifies only when its status differs from the one shown,
    // because the counters on screen come from ticks. When the timer is stopped, every record
    // re-notifies because its totals replace the counters.
    if (!running || statusChanged) {
        emit changed();
    }
}

void DashboardViewModel::onInterruption(const TrackingInterruptionEvent &event)
{
    m_pendingInterruption = event;
    emit changed();
}

void DashboardViewModel::checkIn() { checkInAsync(); }
void DashboardViewModel::checkOut() { checkOutAsync(); }

void DashboardViewModel::takeBreak()
{
    // The result of runControl is not used, so a failed break start or end reaches the screen only
    // through actionFailed.
    QCoro::Task<> operation = m_c.tracker.startBreak();
    runControl(std::move(operation), QStringLiteral("start the break"));
}

void DashboardViewModel::resumeWork()
{
    QCoro::Task<> operation = m_c.tracker.endBreak();
    runControl(std::move(operation), QStringLiteral("end the break"));
}

QCoro::Task<> DashboardViewModel::checkInAsync()
{
    // Outside the shift window nothing is sent to the tracker, and the screen is told through
    // shiftNotStarted.
    if (!m_c.shiftWindow.isWithinShiftWindow()) {
        emit shiftNotStarted();
        co_return;
    }
    QPointer<DashboardViewModel> self(this);
    QCoro::Task<> operation = m_c.tracker.startTracking();
    const QString what = QStringLiteral("check in");
    const bool done = co_await runControl(std::move(operation), what);
    // trackingStarted is emitted only when the tracker operation completed without throwing and
    // this instance still exists.
    if (done && self) {
        emit trackingStarted();
    }
}

QCoro::Task<> DashboardViewModel::checkOutAsync()
{
    QPointer<DashboardViewModel> self(this);
    QCoro::Task<> operation = m_c.tracker.stopTracking();
    const QString what = QStringLiteral("check out");
    const bool done = co_await runControl(std::move(operation), what);
    if (done && self) {
        emit trackingStopped();
    }
}

QCoro::Task<bool> DashboardViewModel::runControl(QCoro::Task<> operation, QString what)
{
    QPointer<DashboardViewModel> self(this);
    try {
        // Only failures derived from std::exception are caught here and turned into false.
        co_await std::move(operation);
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        qCWarning(lcUi).noquote() << "DashboardViewModel: could not" << what << "-" << text;
        if (self) {
            // Example: "check in" failing with "timeout" emits "Could not check in: timeout".
            emit actionFailed(QStringLiteral("Could not %1: %2").arg(what, text));
        }
        co_return false;
    }
    co_return true;
}

QCoro::Task<> DashboardViewModel::resumeFromInterruption()
{
    QPointer<DashboardViewModel> self(this);
    co_await m_c.tracker.resumeFromInterruption();
    if (self) {
        // The pending interruption is cleared only after the tracker call completes. If the call
        // throws, the interruption stays set and the exception reaches the dialog's runAsync.
        m_pendingInterruption.reset();
        emit changed();
    }
}

QCoro::Task<> DashboardViewModel::endSessionFromInterruption()
{
    QPointer<DashboardViewModel> self(this);
    co_await m_c.tracker.endSessionFromInterruption();
    if (self) {
        m_pendingInterruption.reset();
        emit changed();
    }
}

TrackingInterruptionDialogViewModel *DashboardViewModel::takePendingInterruption()
{
    if (!m_pendingInterruption) {
        return nullptr;
    }
    // The gap is read from the clock only once, here, and the dialog then adds to it with its own
    // ticks.
    const qint64 gap = m_pendingInterruption->gapSeconds(m_c.clock.now());
    m_pendingInterruption.reset();
    // The two callbacks capture this as a raw pointer and the dialog keeps them, so this view
    // model has to outlive any choice made in the dialog.
    auto *dialog = new TrackingInterruptionDialogViewModel(
        gap, m_c.scheduler, [this] { return resumeFromInterruption(); },
        [this] { return endSessionFromInterruption(); });
    // Ownership passes to the QML engine, which deletes the dialog state once no script refers to
    // it, so C++ code must not delete it.
    QJSEngine::setObjectOwnership(dialog, QJSEngine::JavaScriptOwnership);
    return dialog;
}

void DashboardViewModel::dispose()
{
    disconnect(m_tickSubscription);
    disconnect(m_interruptionSubscription);
    // The connectivity connection is kept, so changed still fires for connectivity after dispose.
    m_sessionSubscription.cancel();
}
