/*
 * Builds the application's objects lazily, on the first request for each, as a dependency graph.
 * Every accessor goes through entry(), and its factory asks for its own collaborators first, so
 * they are created and registered before their dependent. Each creation records a destroyer;
 * tearDown runs the destroyers in reverse, so dependents go before what they hold. Options can
 * supply the clock, scheduler and credential store, and the graph then neither creates nor
 * destroys them. Some factories register cleanups (dispose calls) that tearDown runs before the
 * database closes; after tearDown any request throws.
 */
#include "app/object_graph.h"

#include "app/app_router.h"
#include "app/dialog_presenter.h"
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
#include "core/platform/desktop_notifier.h"
#include "core/platform/host_info.h"
#include "core/platform/idle_time_source.h"
#include "core/platform/platform_services.h"
#include "core/platform/system_load_source.h"
#include "core/services/activity_service.h"
#include "core/services/auto_checkout_service.h"
#include "core/services/database_maintenance_service.h"
#include "core/services/desktop_notification_service.h"
#include "core/services/ip_service.h"
#include "core/services/resource_usage_service.h"
#include "core/services/session_period_service.h"
#include "core/services/session_tracker_service.h"
#include "core/services/shift_validation_service.h"
#include "core/services/system_info_service.h"
#include "core/services/timer_service.h"
#include "repositories/resource_usage_repository.h"
#include "repositories/session_period_repository.h"
#include "repositories/session_repository.h"
#include "repositories/tracking_repository.h"
#include "core/network/api_client.h"
#include "core/network/interceptors/token_expiry_interceptor.h"
#include "core/network/network_info_impl.h"
#include "core/network/session_expiry_watcher.h"
#include "core/network/token_expiry_handler.h"
#include "core/platform/connectivity_source.h"
#include "core/platform/credential_store.h"
#include "core/services/connectivity_service.h"
#include "core/services/sync_manager.h"
#include "core/services/sync_queue_processor.h"
#include "core/storage/storage_service.h"
#include "repositories/auth_api_repository.h"
#include "repositories/auth_repository.h"
#include "repositories/desktop_session_api_repository.h"
#include "repositories/office_activity_api_repository.h"
#include "repositories/reports_api_repository.h"
#include "repositories/sync_repository.h"
#include "core/storage/app_configuration.h"
#include "core/theme/theme_mode_controller.h"
#include "core/theme/theme_service.h"
#include "features/auth/login_viewmodel.h"
#include "features/dashboard/dashboard_viewmodel.h"
#include "features/office_activity/office_activity_viewmodel.h"
#include "repositories/dashboard_repository.h"
#include "features/splash/splash_viewmodel.h"

#include <stdexcept>

ObjectGraph::Options ObjectGraph::platformOptions()
{
    // Only paths and the preferences store are filled; clock, scheduler and credential store stay
    // unset, so the graph builds its own.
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
    // Prevents an accessor called during or after destruction from quietly rebuilding an entry.
    if (m_tornDown) {
        throw std::logic_error("ObjectGraph: asked for an entry after tear-down.");
    }
    if (!slot) {
        // If make throws, the slot stays empty and nothing is registered, so a later call tries
        // again. Collaborators requested inside make register their destroyers before this one.
        auto created = make(); // builds the collaborators first
        slot = std::move(created);
        // The lambda holds a reference to the member slot, and the graph outlives its destroyer
        // list.
        m_destroyers.emplace_back([&slot] { slot.reset(); });
    }
    return *slot;
}

void ObjectGraph::tearDown()
{
    // The destructor calls tearDown as well, so main's explicit call followed by destruction runs
    // it once.
    if (m_tornDown) {
        return;
    }
    // Work still waiting ends while the database and every caller exist: requests in flight
    // are cancelled, the services stop, then the remaining pauses end (their coroutines run
    // to completion at once), and only then is the database closed.
    if (m_apiClient) {
        // Only existing entries are touched; calling the accessors here would build new objects
        // during shutdown.
        m_apiClient->abortAll();
    }
    for (auto &cleanup : m_cleanups) {
        cleanup();
    }
    // Drains whichever scheduler is in use: the supplied one or the graph's own.
    if (m_options.scheduler) {
        m_options.scheduler->drainSleeps();
    } else if (m_systemScheduler) {
        m_systemScheduler->drainSleeps();
    }
    if (m_appDatabase) {
        m_appDatabase->close();
    }
    // Set before the destroyers run, so an accessor reached from a destructor throws instead of
    // recreating its entry.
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
    // Wrapped as unique_ptr<Clock> so the object fits the slot's interface type.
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
        // Requesting the clock here registers it first, so it is destroyed after the database.
        return DatabaseProvider::create(m_options.databasePath, clock()); // closed last by tearDown
    });
}

// The DAOs belong to AppDatabase and have no slots of their own; they last as long as the
// database.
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
    return entry(m_splashViewModel, [this] {
        // Calling each collaborator accessor here builds much of the graph on the first request
        // for the splash view model.
        return std::make_unique<SplashViewModel>(SplashViewModel::Collaborators{
            preferenceService(), connectivityService(), syncManager(), authRepository(), sessionRepository(),
            sessionTrackerService(), autoCheckoutService(), databaseMaintenanceService(), storageService(),
            tokenExpiryHandler(), sessionExpiryWatcher(), clock()});
    });
}

IdleTimeSource &ObjectGraph::idleTimeSource()
{
    return entry(m_idleTimeSource, [] { return PlatformServices::idleTimeSource(); });
}

SystemLoadSource &ObjectGraph::systemLoadSource()
{
    return entry(m_systemLoadSource, [this] { return PlatformServices::systemLoadSource(scheduler()); });
}

DesktopNotifier &ObjectGraph::desktopNotifier()
{
    return entry(m_desktopNotifier, [] { return PlatformServices::desktopNotifier(); });
}

HostInfo &ObjectGraph::hostInfo()
{
    return entry(m_hostInfo, [] { return PlatformServices::hostInfo(); });
}

SystemInfoService &ObjectGraph::systemInfoService()
{
    return entry(m_systemInfoService, [this] { return std::make_unique<SystemInfoService>(hostInfo()); });
}

IpService &ObjectGraph::ipService()
{
    return entry(m_ipService, [this] { return std::make_unique<IpService>(hostInfo()); });
}

DesktopNotificationService &ObjectGraph::desktopNotificationService()
{
    return entry(m_desktopNotificationService, [this] {
        return std::make_unique<DesktopNotificationService>(desktopNotifier(), preferenceService());
    });
}

SessionRepository &ObjectGraph::sessionRepository()
{
    return entry(m_sessionRepository, [this] { return std::make_unique<SessionRepository>(sessionDao(), clock()); });
}

TrackingRepository &ObjectGraph::trackingRepository()
{
    return entry(m_trackingRepository,
                 [this] { return std::make_unique<TrackingRepository>(trackingDao(), syncQueueDao(), clock()); });
}

SessionPeriodRepository &ObjectGraph::sessionPeriodRepository()
{
    return entry(m_sessionPeriodRepository,
                 [this] { return std::make_unique<SessionPeriodRepository>(sessionPeriodDao(), clock()); });
}

SessionPeriodService &ObjectGraph::sessionPeriodService()
{
    return entry(m_sessionPeriodService,
                 [this] { return std::make_unique<SessionPeriodService>(sessionPeriodRepository(), clock()); });
}

ResourceUsageRepository &ObjectGraph::resourceUsageRepository()
{
    return entry(m_resourceUsageRepository,
                 [this] { return std::make_unique<ResourceUsageRepository>(resourceUsageDao(), clock()); });
}

ResourceUsageService &ObjectGraph::resourceUsageService()
{
    return entry(m_resourceUsageService, [this] {
        auto service = std::make_unique<ResourceUsageService>(resourceUsageRepository(), systemLoadSource(), clock(),
                                                              scheduler());
        // The cleanup reads the member when it runs instead of capturing the local pointer, which
        // is moved into the slot only after this factory returns.
        m_cleanups.emplace_back([this] {
            if (m_resourceUsageService) {
                m_resourceUsageService->dispose();
            }
        });
        return service;
    });
}

TimerService &ObjectGraph::timerService()
{
    return entry(m_timerService, [this] { return std::make_unique<TimerService>(scheduler()); });
}

ActivityService &ObjectGraph::activityService()
{
    return entry(m_activityService,
                 [this] { return std::make_unique<ActivityService>(idleTimeSource(), scheduler()); });
}

DesktopSessionApi &ObjectGraph::desktopSessionApi()
{
    return entry(m_desktopSessionApi, [this] {
        // Stored under its interface type; the concrete repository is known only here.
        return std::unique_ptr<DesktopSessionApi>(
            new DesktopSessionApiRepository(apiClient(), storageService(), networkInfo(), clock()));
    });
}

OfficeActivityApiRepository &ObjectGraph::officeActivityApiRepository()
{
    return entry(m_officeActivityApiRepository,
                 [this] { return std::make_unique<OfficeActivityApiRepository>(apiClient(), storageService()); });
}

OfficeActivityApi &ObjectGraph::officeActivityApi()
{
    // The same object serves as the OfficeActivityApi interface, with no separate entry.
    return officeActivityApiRepository();
}

SyncTrigger &ObjectGraph::syncTrigger()
{
    // The sync trigger is the SyncManager seen through its interface.
    return syncManager();
}

CredentialStore &ObjectGraph::credentialStore()
{
    if (m_options.credentialStore) {
        return *m_options.credentialStore;
    }
    return entry(m_credentialStore, [] { return PlatformServices::credentialStore(); });
}

StorageService &ObjectGraph::storageService()
{
    return entry(m_storageService, [this] { return std::make_unique<StorageService>(credentialStore()); });
}

ConnectivitySource &ObjectGraph::connectivitySource()
{
    return entry(m_connectivitySource, [] { return PlatformServices::connectivitySource(); });
}

ConnectivityService &ObjectGraph::connectivityService()
{
    return entry(m_connectivityService, [this] {
        auto service = std::make_unique<ConnectivityService>(connectivitySource());
        // Initialized before it is handed out, so the first caller already gets a running service.
        service->initialize();
        m_cleanups.emplace_back([this] {
            if (m_connectivityService) {
                m_connectivityService->dispose();
            }
        });
        return service;
    });
}

NetworkInfo &ObjectGraph::networkInfo()
{
    return entry(m_networkInfo,
                 [this] { return std::unique_ptr<NetworkInfo>(new NetworkInfoImpl(connectivitySource())); });
}

ApiClient &ObjectGraph::apiClient()
{
    return entry(m_apiClient, [this] {
        // Building the client also builds the token-expiry handler and, through it, the storage
        // service and credential store.
        auto client = std::make_unique<ApiClient>(configuration().baseUrl(), configuration().caFile());
        // Every failed request passes the token-expiry interceptor.
        m_tokenExpiryInterceptor = std::make_unique<TokenExpiryInterceptor>(tokenExpiryHandler());
        client->addErrorHook([this](const ApiResponse &response) {
            if (m_tokenExpiryInterceptor) {
                m_tokenExpiryInterceptor->onError(response);
            }
        });
        return client;
    });
}

TokenExpiryHandler &ObjectGraph::tokenExpiryHandler()
{
    return entry(m_tokenExpiryHandler, [this] {
        auto handler = std::make_unique<TokenExpiryHandler>(storageService());
        // Both hooks resolve dialogPresenter and appRouter only when they fire, so building the
        // handler does not build those objects. go replaces the whole router stack with the given
        // route.
        handler->setDialogHook([this]() { return dialogPresenter().showSessionExpired(); });
        handler->setNavigator([this](const QString &route) { appRouter().go(route); });
        return handler;
    });
}

SessionExpiryWatcher &ObjectGraph::sessionExpiryWatcher()
{
    return entry(m_sessionExpiryWatcher, [this] {
        return std::make_unique<SessionExpiryWatcher>(storageService(), tokenExpiryHandler(), clock(), scheduler());
    });
}

AuthApiRepository &ObjectGraph::authApiRepository()
{
    return entry(m_authApiRepository, [this] { return std::make_unique<AuthApiRepository>(apiClient()); });
}

AuthRepository &ObjectGraph::authRepository()
{
    return entry(m_authRepository, [this] {
        return std::make_unique<AuthRepository>(AuthRepository::Collaborators{
            authApiRepository(), employeeDao(), sessionRepository(), trackingRepository(), storageService(),
            systemInfoService(), ipService(), networkInfo(), clock()});
    });
}

ReportsApiRepository &ObjectGraph::reportsApiRepository()
{
    return entry(m_reportsApiRepository,
                 [this] { return std::make_unique<ReportsApiRepository>(apiClient(), storageService()); });
}

SyncRepository &ObjectGraph::syncRepository()
{
    return entry(m_syncRepository, [this] { return std::make_unique<SyncRepository>(apiClient(), storageService()); });
}

SyncQueueProcessor &ObjectGraph::syncQueueProcessor()
{
    return entry(m_syncQueueProcessor, [this] {
        return std::make_unique<SyncQueueProcessor>(appDatabase(), syncQueueDao(), trackingDao(), sessionRepository(),
                                                    resourceUsageRepository(), sessionPeriodRepository(),
                                                    syncRepository());
    });
}

SyncManager &ObjectGraph::syncManager()
{
    return entry(m_syncManager, [this] {
        auto manager = std::make_unique<SyncManager>(syncQueueProcessor(), connectivityService(),
                                                     databaseMaintenanceService(), scheduler());
        // Registered like the other dispose cleanups, so the manager stops before pending sleeps
        // drain and the database closes.
        m_cleanups.emplace_back([this] {
            if (m_syncManager) {
                m_syncManager->dispose();
            }
        });
        return manager;
    });
}

AutoCheckoutService &ObjectGraph::autoCheckoutService()
{
    return entry(m_autoCheckoutService, [this] {
        return std::make_unique<AutoCheckoutService>(sessionRepository(), trackingRepository(), desktopSessionApi(),
                                                     systemInfoService(), ipService(), desktopNotificationService(),
                                                     clock(), scheduler());
    });
}

ShiftValidationService &ObjectGraph::shiftValidationService()
{
    return entry(m_shiftValidationService, [this] { return std::make_unique<ShiftValidationService>(clock()); });
}

SessionTrackerService &ObjectGraph::sessionTrackerService()
{
    return entry(m_sessionTrackerService, [this] {
        // syncTrigger() resolves to syncManager(), so building the tracker also builds the sync
        // manager and its collaborators.
        return std::make_unique<SessionTrackerService>(SessionTrackerService::Collaborators{
            activityService(), timerService(), sessionDao(), trackingRepository(), syncTrigger(), systemInfoService(),
            ipService(), resourceUsageService(), sessionPeriodService(), desktopSessionApi(), officeActivityApi(),
            autoCheckoutService(), desktopNotificationService(), clock(), scheduler()});
    });
}

LoginViewModel &ObjectGraph::loginViewModel()
{
    return entry(m_loginViewModel, [this] {
        auto model = std::make_unique<LoginViewModel>(authRepository(), sessionTrackerService());
        // The watcher is resolved when sign-in completes, not when the view model is built.
        model->addSignedInService([this] { sessionExpiryWatcher().start(); });
        return model;
    });
}

DashboardRepository &ObjectGraph::dashboardRepository()
{
    return entry(m_dashboardRepository, [this] {
        return std::make_unique<DashboardRepository>(authRepository(), sessionRepository(), clock());
    });
}

DashboardViewModel &ObjectGraph::dashboardViewModel()
{
    return entry(m_dashboardViewModel, [this] {
        return std::make_unique<DashboardViewModel>(DashboardViewModel::Collaborators{
            dashboardRepository(), sessionRepository(), sessionTrackerService(), authRepository(),
            shiftValidationService(), connectivityService(), clock(), scheduler()});
    });
}

OfficeActivityViewModel &ObjectGraph::officeActivityViewModel()
{
    return entry(m_officeActivityViewModel, [this] {
        auto model = std::make_unique<OfficeActivityViewModel>(sessionTrackerService(), officeActivityApiRepository(),
                                                               clock(), scheduler());
        // Break types start loading as soon as the view model exists, before any screen asks for
        // them.
        model->loadBreakTypes();
        return model;
    });
}

DialogPresenter &ObjectGraph::dialogPresenter()
{
    // Created without a QObject parent, so the graph's unique_ptr alone owns it.
    return entry(m_dialogPresenter, [] { return std::make_unique<DialogPresenter>(); });
}
