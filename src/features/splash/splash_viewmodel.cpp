/*
 * Decides the first screen at start-up. decide brings up preferences, connectivity and auto-sync,
 * with one sync run first when online, and queues the daily cleanup. It then checks the signed-in
 * employee and the stored token. With a valid sign-in it either recovers an open session past the
 * auto-checkout cutoff into a fresh one, or restores the open session into the tracker.
 * initializeApp turns any std::exception into "/login" and clears isLoading, and start runs it
 * once and emits routeDecided.
 */
#include "features/splash/splash_viewmodel.h"

#include "core/network/jwt_utils.h"
#include "core/network/session_expiry_watcher.h"
#include "core/network/token_expiry_handler.h"
#include "core/platform/clock.h"
#include "core/services/auto_checkout_service.h"
#include "core/services/connectivity_service.h"
#include "core/services/database_maintenance_service.h"
#include "core/services/session_tracker_service.h"
#include "core/services/sync_manager.h"
#include "core/storage/preference_service.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"
#include "repositories/auth_repository.h"
#include "repositories/session_repository.h"

#include <QPointer>
#include <QTimer>

SplashViewModel::SplashViewModel(Collaborators collaborators, QObject *parent)
    : QObject(parent)
    , m_c(collaborators)
{
}

QCoro::Task<QString> SplashViewModel::initializeApp()
{
    QString route = QStringLiteral("/login");
    try {
        route = co_await decide();
    } catch (const std::exception &error) {
        qCWarning(lcApp).noquote() << "SplashViewModel: start-up failed:" << error.what();
        // The route is set again here because the assignment from decide never happened when it
        // threw.
        route = QStringLiteral("/login");
    }
    setLoading(false);
    co_return route;
}

QCoro::Task<QString> SplashViewModel::decide()
{
    m_c.preferences.init();

    m_c.connectivity.initialize();
    if (m_c.connectivity.isConnected()) {
        const SyncRunResult first = co_await m_c.sync.syncNow();
        // The first sync is awaited so it finishes before the decision goes on; its result is not
        // used.
        Q_UNUSED(first);
    }
    m_c.sync.startAutoSync();

    // The daily cleanup runs beside the decision; its own failures are logged inside it.
    QTimer::singleShot(0, this, [this] {
        try {
            // The zero-delay timer runs the cleanup on a later pass of the event loop, and the
            // catch keeps an exception from escaping the lambda.
            m_c.maintenance.maybeRunDailyCleanup();
        } catch (const std::exception &error) {
            qCWarning(lcApp).noquote() << "SplashViewModel: daily cleanup failed:" << error.what();
        }
    });

    const std::optional<EmployeeModel> employee = co_await m_c.auth.getCurrentEmployee();
    if (!employee) {
        co_return QStringLiteral("/login");
    }
    const std::optional<QString> token = co_await m_c.storage.getAuthToken();
    // Only a token that is present and expired sends the user to sign in, after the expiry handler
    // runs; a missing token lets start-up continue.
    if (token && JwtUtils::isExpired(*token, m_c.clock.now())) {
        co_await m_c.expiryHandler.handleExpiry();
        co_return QStringLiteral("/login");
    }
    m_c.expiryWatcher.start();

    const qint64 employeeId = employee->employeeId;
    const std::optional<SessionModel> session = m_c.sessions.getOpenSession(employeeId);
    // An open session that has no id yet is treated as no session, so nothing is restored.
    if (!session || !session->id) {
        co_return QStringLiteral("/dashboard");
    }
    if (m_c.autoCheckout.isPastCutoff(session->loginTime)) {
        const SessionModel open = *session;
        // The fresh session returned by the recovery is the one the tracker starts with, not the
        // stale open one.
        const SessionModel fresh = co_await m_c.autoCheckout.recoverFromMissedCheckout(open);
        m_c.tracker.startSession(employeeId, *fresh.id);
        co_return QStringLiteral("/dashboard");
    }
    SessionTrackerService::RestoreInput input;
    input.sessionId = *session->id;
    input.employeeId = employeeId;
    input.status = session->status;
    input.workSeconds = session->totalWorkSeconds;
    input.breakSeconds = session->totalBreakSeconds;
    input.idleSeconds = session->totalIdleSeconds;
    input.loginTime = session->loginTime;
    // For a session that was never updated, the last change counts from its login time.
    input.lastPersistedChange = session->updatedAt.value_or(session->loginTime);
    co_await m_c.tracker.restoreSession(input);
    co_return QStringLiteral("/dashboard");
}

void SplashViewModel::start()
{
    // Repeated calls do nothing, so the decision runs at most once for each instance.
    if (m_started) {
        return;
    }
    m_started = true;
    run();
}

QCoro::Task<> SplashViewModel::run()
{
    // The splash object may be gone by the time the decision ends, so routeDecided is emitted only
    // if it still exists.
    QPointer<SplashViewModel> self(this);
    const QString route = co_await initializeApp();
    if (self) {
        emit self->routeDecided(route);
    }
}

void SplashViewModel::setLoading(bool loading)
{
    if (m_isLoading == loading) {
        return;
    }
    m_isLoading = loading;
    emit isLoadingChanged();
}
