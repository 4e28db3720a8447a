/*
 * Declares the composition root that owns the application's services, repositories, view-models
 * and operating-system adapters. Each public getter returns a reference to one instance kept in
 * the matching unique_ptr slot below, through the shared entry helper that takes that slot and a
 * builder. Options supplies the file paths, the preferences store factory and optional
 * replacements for the clock, scheduler and credential store. Callers only ever receive
 * references, so every object stays owned by the graph and must not be used once the graph has
 * been torn down or destroyed.
 */
#pragma once

#include "core/storage/preference_service.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Forward declarations are enough here because the class names these types only in reference
// return types and unique_ptr members; their full definitions are needed only where the members
// are built and destroyed.
class ActivityService;
class ApiClient;
class AppConfiguration;
class AuthApiRepository;
class AuthRepository;
class ConnectivityService;
class ConnectivitySource;
class CredentialStore;
class NetworkInfo;
class OfficeActivityApiRepository;
class ReportsApiRepository;
class SessionExpiryWatcher;
class StorageService;
class SyncManager;
class SyncQueueProcessor;
class SyncRepository;
class TokenExpiryHandler;
class TokenExpiryInterceptor;
class AutoCheckoutService;
class DesktopNotificationService;
class DesktopNotifier;
class DesktopSessionApi;
class HostInfo;
class IdleTimeSource;
class IpService;
class OfficeActivityApi;
class ResourceUsageRepository;
class ResourceUsageService;
class SessionPeriodRepository;
class SessionPeriodService;
class SessionRepository;
class SessionTrackerService;
class ShiftValidationService;
class SyncTrigger;
class SystemInfoService;
class SystemLoadSource;
class TimerService;
class TrackingRepository;
class AppDatabase;
class AppRouter;
class DialogPresenter;
class Clock;
class DatabaseMaintenanceService;
class EmployeeDao;
class ResourceUsageDao;
class Scheduler;
class SessionDao;
class SessionPeriodDao;
class LoginViewModel;
class DashboardRepository;
class DashboardViewModel;
class OfficeActivityViewModel;
class SplashViewModel;
class SyncQueueDao;
class ThemeModeController;
class ThemeService;
class TrackingDao;

// The one place that builds every service, repository and view-model: each entry is created
// the first time it is asked for, from its collaborators (which are built first), and kept
// for the life of the process. Tear-down runs the registered clean-ups, then destroys the
// entries in the reverse order of their creation.
class ObjectGraph
{
public:
    // Inputs the graph cannot build for itself. Only the three pointer fields have defaults; the
    // two paths and the store factory must be supplied.
    struct Options
    {
        // Path of the SQLite file; AppDatabase::fileConnection opens such a path read-write and
        // creates the file when it is missing.
        QString databasePath;
        QString configFilePath;
        // The factory type belongs to PreferenceService, which is why this header includes
        // preference_service.h instead of forward-declaring it like the other types.
        PreferenceService::StoreFactory preferencesStore;
        // Time sources; the system clock and Qt timers when not given.
        Clock *clock = nullptr;
        // These are plain pointers, not unique_ptr slots, unlike the m_systemClock,
        // m_systemScheduler and m_credentialStore fields the graph itself holds.
        Scheduler *scheduler = nullptr;
        // The OS credential store when not given.
        CredentialStore *credentialStore = nullptr;
    };

    // The production graph over the per-user folders.
    static Options platformOptions();

    // Explicit, so an Options value never converts to a graph implicitly.
    explicit ObjectGraph(Options options);
    // Declared here and defined out of line so that the unique_ptr members, whose types are only
    // forward-declared in this header, are destroyed where those types are complete.
    ~ObjectGraph();
    // Copying is deleted because getters hand out references into this one graph and the
    // unique_ptr slots cannot be shared between two owners.
    ObjectGraph(const ObjectGraph &) = delete;
    ObjectGraph &operator=(const ObjectGraph &) = delete;

    Clock &clock();
    Scheduler &scheduler();
    // Returned as const, so consumers can read the configuration but not change it.
    const AppConfiguration &configuration();
    // Process-wide: the same instance for every user of the graph.
    PreferenceService &preferenceService();

    AppDatabase &appDatabase();
    // The graph has no slots of its own for the access objects; AppDatabase keeps one of each and
    // builds it on its first request.
    EmployeeDao &employeeDao();
    SessionDao &sessionDao();
    TrackingDao &trackingDao();
    SyncQueueDao &syncQueueDao();
    ResourceUsageDao &resourceUsageDao();
    SessionPeriodDao &sessionPeriodDao();
    DatabaseMaintenanceService &databaseMaintenanceService();

    // Operating-system facilities.
    IdleTimeSource &idleTimeSource();
    SystemLoadSource &systemLoadSource();
    DesktopNotifier &desktopNotifier();
    HostInfo &hostInfo();

    SystemInfoService &systemInfoService();
    IpService &ipService();
    DesktopNotificationService &desktopNotificationService();
    SessionRepository &sessionRepository();
    TrackingRepository &trackingRepository();
    SessionPeriodRepository &sessionPeriodRepository();
    SessionPeriodService &sessionPeriodService();
    ResourceUsageRepository &resourceUsageRepository();
    ResourceUsageService &resourceUsageService();
    TimerService &timerService();
    ActivityService &activityService();
    DesktopSessionApi &desktopSessionApi();
    OfficeActivityApiRepository &officeActivityApiRepository();
    OfficeActivityApi &officeActivityApi();
    SyncTrigger &syncTrigger();

    CredentialStore &credentialStore();
    StorageService &storageService();
    ConnectivitySource &connectivitySource();
    ConnectivityService &connectivityService();
    NetworkInfo &networkInfo();
    ApiClient &apiClient();
    TokenExpiryHandler &tokenExpiryHandler();
    SessionExpiryWatcher &sessionExpiryWatcher();
    AuthApiRepository &authApiRepository();
    AuthRepository &authRepository();
    ReportsApiRepository &reportsApiRepository();
    SyncRepository &syncRepository();
    SyncQueueProcessor &syncQueueProcessor();
    SyncManager &syncManager();
    AutoCheckoutService &autoCheckoutService();
    ShiftValidationService &shiftValidationService();
    SessionTrackerService &sessionTrackerService();

    ThemeModeController &themeModeController();
    ThemeService &themeService();
    AppRouter &appRouter();
    DialogPresenter &dialogPresenter();
    SplashViewModel &splashViewModel();
    LoginViewModel &loginViewModel();
    DashboardRepository &dashboardRepository();
    DashboardViewModel &dashboardViewModel();
    OfficeActivityViewModel &officeActivityViewModel();

    // Cancels requests in flight, runs the clean-ups, ends pending pauses, closes the database
    // and destroys every entry; later requests are errors.
    void tearDown();

private:
    // Shared body of the getters: given the member slot for T and a callable that builds a T, it
    // returns the instance in that slot by reference.
    template<class T, class Make>
    T &entry(std::unique_ptr<T> &slot, Make make);

    Options m_options;
    // Records whether tearDown has run.
    bool m_tornDown = false;
    // Type-erased callables, so one vector can hold the destruction step for entries of every
    // type.
    std::vector<std::function<void()>> m_destroyers; // in creation order
    std::vector<std::function<void()>> m_cleanups;   // in registration order

    // Fallback instances for when Options leaves the clock or scheduler null; clock() and
    // scheduler() return a reference in either case.
    std::unique_ptr<Clock> m_systemClock;
    std::unique_ptr<Scheduler> m_systemScheduler;
    std::unique_ptr<AppConfiguration> m_configuration;
    std::unique_ptr<PreferenceService> m_preferenceService;
    // Destroying this slot closes the SQLite connection, because the AppDatabase destructor calls
    // close().
    std::unique_ptr<AppDatabase> m_appDatabase;
    std::unique_ptr<DatabaseMaintenanceService> m_databaseMaintenanceService;
    std::unique_ptr<IdleTimeSource> m_idleTimeSource;
    std::unique_ptr<SystemLoadSource> m_systemLoadSource;
    std::unique_ptr<DesktopNotifier> m_desktopNotifier;
    std::unique_ptr<HostInfo> m_hostInfo;
    std::unique_ptr<SystemInfoService> m_systemInfoService;
    std::unique_ptr<IpService> m_ipService;
    std::unique_ptr<DesktopNotificationService> m_desktopNotificationService;
    std::unique_ptr<SessionRepository> m_sessionRepository;
    std::unique_ptr<TrackingRepository> m_trackingRepository;
    std::unique_ptr<SessionPeriodRepository> m_sessionPeriodRepository;
    std::unique_ptr<SessionPeriodService> m_sessionPeriodService;
    std::unique_ptr<ResourceUsageRepository> m_resourceUsageRepository;
    std::unique_ptr<ResourceUsageService> m_resourceUsageService;
    std::unique_ptr<TimerService> m_timerService;
    std::unique_ptr<ActivityService> m_activityService;
    std::unique_ptr<DesktopSessionApi> m_desktopSessionApi;
    std::unique_ptr<OfficeActivityApiRepository> m_officeActivityApiRepository;
    std::unique_ptr<CredentialStore> m_credentialStore;
    std::unique_ptr<StorageService> m_storageService;
    std::unique_ptr<ConnectivitySource> m_connectivitySource;
    std::unique_ptr<ConnectivityService> m_connectivityService;
    std::unique_ptr<NetworkInfo> m_networkInfo;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<TokenExpiryHandler> m_tokenExpiryHandler;
    // This slot has no public getter, so the instance is reachable only from inside the graph.
    std::unique_ptr<TokenExpiryInterceptor> m_tokenExpiryInterceptor;
    std::unique_ptr<SessionExpiryWatcher> m_sessionExpiryWatcher;
    std::unique_ptr<AuthApiRepository> m_authApiRepository;
    std::unique_ptr<AuthRepository> m_authRepository;
    std::unique_ptr<ReportsApiRepository> m_reportsApiRepository;
    std::unique_ptr<SyncRepository> m_syncRepository;
    std::unique_ptr<SyncQueueProcessor> m_syncQueueProcessor;
    std::unique_ptr<SyncManager> m_syncManager;
    std::unique_ptr<AutoCheckoutService> m_autoCheckoutService;
    std::unique_ptr<ShiftValidationService> m_shiftValidationService;
    std::unique_ptr<SessionTrackerService> m_sessionTrackerService;
    std::unique_ptr<ThemeModeController> m_themeModeController;
    std::unique_ptr<ThemeService> m_themeService;
    std::unique_ptr<AppRouter> m_appRouter;
    std::unique_ptr<DialogPresenter> m_dialogPresenter;
    std::unique_ptr<SplashViewModel> m_splashViewModel;
    std::unique_ptr<LoginViewModel> m_loginViewModel;
    std::unique_ptr<DashboardRepository> m_dashboardRepository;
    std::unique_ptr<DashboardViewModel> m_dashboardViewModel;
    std::unique_ptr<OfficeActivityViewModel> m_officeActivityViewModel;
};
