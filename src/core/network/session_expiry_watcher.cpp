/*
 * Checks the stored access token on a periodic timer and each time the application becomes active
 * again, and hands an expired token to the sign-out handler. m_started makes repeated start and
 * stop calls harmless. stop cancels the timer and drops the state-change connection that start
 * made.
 */
#include "core/network/session_expiry_watcher.h"

#include "core/network/jwt_utils.h"
#include "core/network/token_expiry_handler.h"
#include "core/platform/clock.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"

#include <QGuiApplication>

SessionExpiryWatcher::SessionExpiryWatcher(StorageService &storage, TokenExpiryHandler &handler, const Clock &clock,
                                           Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_handler(handler)
    , m_clock(clock)
    , m_timer(scheduler)
{
}

void SessionExpiryWatcher::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    // The foreground hook exists only when the running application is a QGuiApplication; otherwise
    // only the timer triggers checks.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this,
                              &SessionExpiryWatcher::didChangeAppLifecycleState);
    }
    m_timer.startPeriodic(Period, [this] { checkNow(); });
    qCInfo(lcNetwork).noquote() << "SessionExpiryWatcher: started (checking every 30s).";
}

void SessionExpiryWatcher::stop()
{
    if (!m_started) {
        return;
    }
    m_started = false;
    m_timer.cancel();
    disconnect(m_lifecycle);
    qCInfo(lcNetwork).noquote() << "SessionExpiryWatcher: stopped.";
}

void SessionExpiryWatcher::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        checkNow();
    }
}

QCoro::Task<> SessionExpiryWatcher::checkNow()
{
    // Errors from storage or the handler are caught and logged, so a failing check never escapes
    // this coroutine and the next tick tries again.
    try {
        const auto token = co_await m_storage.getAuthToken();
        // A missing or empty token is skipped, and JwtUtils treats an unreadable one as not
        // expired, so neither forces a sign-out.
        if (token && !token->isEmpty() && JwtUtils::isExpired(*token, m_clock.now())) {
            qCWarning(lcNetwork).noquote() << "SessionExpiryWatcher: the access token has expired.";
            co_await m_handler.handleExpiry();
        }
    } catch (const std::exception &error) {
        qCWarning(lcNetwork).noquote() << "SessionExpiryWatcher: check failed:" << error.what();
    }
}
