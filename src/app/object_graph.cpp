#include "app/object_graph.h"

#include "app/app_router.h"
#include "core/database/app_database.h"
#include "core/database/dao/employee_dao.h"
#include "core/database/dao/resource_usage_dao.h"
#include "core/database/dao/session_dao.h"
#include "core/database/dao/session_period_dao.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/database/dao/tracking_dao.h"
#include "core/database/database_provider.h"
#include "core/platform/app_paths.h"
#include "core/platform/qt_scheduler.h"
#include "core/platform/system_clock.h"
#include "core/services/database_maintenance_service.h"
#include "core/storage/app_configuration.h"
#include "core/theme/theme_mode_controller.h"
#include "core/theme/theme_service.h"
#include "features/splash/splash_viewmodel.h"

#include <stdexcept>

ObjectGraph::Options ObjectGraph::platformOptions()
{
    Options options;
    options.databasePath = AppPaths::databasePath();
    options.configFilePath = AppPaths::configFilePath();
    options.preferencesStore = PreferenceService::platformStore();
    return options;
}

ObjectGraph::ObjectGraph(Options options)
    : m_options(std::move(options))
{
}

ObjectGraph::~ObjectGraph()
{
    tearDown();
}

template<class T, class Make>
T &ObjectGraph::entry(std::unique_ptr<T> &slot, Make make)
{
    if (m_tornDown) {
        throw std::logic_error("ObjectGraph: asked for an entry after tear-down.");
    }
    if (!slot) {
        auto created = make(); // builds the collaborators first
        slot = std::move(created);
        m_destroyers.emplace_back([&slot] { slot.reset(); });
    }
    return *slot;
}

void ObjectGraph::tearDown()
{
    if (m_tornDown) {
        return;
    }
    for (auto &cleanup : m_cleanups) {
        cleanup();
    }
    m_tornDown = true;
    for (auto it = m_destroyers.rbegin(); it != m_destroyers.rend(); ++it) {
        (*it)();
    }
    m_destroyers.clear();
    m_cleanups.clear();
}

Clock &ObjectGraph::clock()
{
    if (m_options.clock) {
        return *m_options.clock;
    }
    return entry(m_systemClock, [] { return std::unique_ptr<Clock>(new SystemClock); });
}

Scheduler &ObjectGraph::scheduler()
{
    if (m_options.scheduler) {
        return *m_options.scheduler;
    }
    return entry(m_systemScheduler, [] { return std::unique_ptr<Scheduler>(new QtScheduler); });
}

const AppConfiguration &ObjectGraph::configuration()
{
    return entry(m_configuration, [this] { return std::make_unique<AppConfiguration>(m_options.configFilePath); });
}

PreferenceService &ObjectGraph::preferenceService()
{
    return entry(m_preferenceService,
                 [this] { return std::make_unique<PreferenceService>(m_options.preferencesStore); });
}

AppDatabase &ObjectGraph::appDatabase()
{
    return entry(m_appDatabase, [this] {
        auto db = DatabaseProvider::create(m_options.databasePath, clock());
        m_cleanups.emplace_back([this] {
            if (m_appDatabase) {
                m_appDatabase->close();
            }
        });
        return db;
    });
}

EmployeeDao &ObjectGraph::employeeDao() { return appDatabase().employeeDao(); }
SessionDao &ObjectGraph::sessionDao() { return appDatabase().sessionDao(); }
TrackingDao &ObjectGraph::trackingDao() { return appDatabase().trackingDao(); }
SyncQueueDao &ObjectGraph::syncQueueDao() { return appDatabase().syncQueueDao(); }
ResourceUsageDao &ObjectGraph::resourceUsageDao() { return appDatabase().resourceUsageDao(); }
SessionPeriodDao &ObjectGraph::sessionPeriodDao() { return appDatabase().sessionPeriodDao(); }

DatabaseMaintenanceService &ObjectGraph::databaseMaintenanceService()
{
    return entry(m_databaseMaintenanceService, [this] {
        return std::make_unique<DatabaseMaintenanceService>(appDatabase(), preferenceService(), clock(),
                                                            resourceUsageDao(), trackingDao(), syncQueueDao(),
                                                            sessionPeriodDao(), sessionDao());
    });
}

ThemeModeController &ObjectGraph::themeModeController()
{
    return entry(m_themeModeController,
                 [this] { return std::make_unique<ThemeModeController>(preferenceService()); });
}

ThemeService &ObjectGraph::themeService()
{
    return entry(m_themeService, [this] { return std::make_unique<ThemeService>(themeModeController()); });
}

AppRouter &ObjectGraph::appRouter()
{
    return entry(m_appRouter, [] { return std::make_unique<AppRouter>(); });
}

SplashViewModel &ObjectGraph::splashViewModel()
{
    return entry(m_splashViewModel, [this] { return std::make_unique<SplashViewModel>(preferenceService(), databaseMaintenanceService());
    });
}
