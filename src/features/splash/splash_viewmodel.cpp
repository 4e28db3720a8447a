#include "features/splash/splash_viewmodel.h"

#include "core/services/database_maintenance_service.h"
#include "core/storage/preference_service.h"
#include "core/utils/log_categories.h"

#include <QPointer>
#include <QTimer>

SplashViewModel::SplashViewModel(PreferenceService &preferences, DatabaseMaintenanceService &maintenance,
                                 QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_maintenance(maintenance)
{
}

QCoro::Task<QString> SplashViewModel::initializeApp()
{
    QString route = QStringLiteral("/login");
    try {
        m_preferences.init();
        // The daily cleanup runs beside the decision; its own failures are logged inside it.
        QTimer::singleShot(0, this, [this] {
            try {
                m_maintenance.maybeRunDailyCleanup();
            } catch (const std::exception &error) {
                qCWarning(lcApp).noquote() << "SplashViewModel: daily cleanup failed:" << error.what();
            }
        });
        // Nobody can be signed in before sign-in exists: every start goes to the login screen.
    } catch (const std::exception &error) {
        qCWarning(lcApp).noquote() << "SplashViewModel: start-up failed:" << error.what();
        route = QStringLiteral("/login");
    }
    setLoading(false);
    co_return route;
}

void SplashViewModel::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    run();
}

QCoro::Task<> SplashViewModel::run()
{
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
