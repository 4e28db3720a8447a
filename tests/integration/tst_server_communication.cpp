#include "core/database/app_database.h"
#include "core/database/dao/session_dao.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/network/api_client.h"
#include "core/network/interceptors/token_expiry_interceptor.h"
#include "core/network/network_info.h"
#include "core/network/token_expiry_handler.h"
#include "core/platform/connectivity_source.h"
#include "core/platform/credential_store.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/qt_host_info.h"
#include "core/platform/qt_scheduler.h"
#include "core/platform/system_clock.h"
#include "core/services/connectivity_service.h"
#include "core/services/database_maintenance_service.h"
#include "core/services/ip_service.h"
#include "core/services/sync_manager.h"
#include "core/services/sync_queue_processor.h"
#include "core/services/system_info_service.h"
#include "core/storage/preference_service.h"
#include "core/storage/storage_service.h"
#include "core/utils/logging.h"
#include "../unit/memory_credential_store.h"
#include "await_task.h"
#include "reference_server.h"
#include "repositories/auth_api_repository.h"
#include "repositories/auth_repository.h"
#include "repositories/desktop_session_api_repository.h"
#include "repositories/office_activity_api_repository.h"
#include "repositories/reports_api_repository.h"
#include "repositories/resource_usage_repository.h"
#include "repositories/session_period_repository.h"
#include "repositories/session_repository.h"
#include "repositories/sync_repository.h"
#include "repositories/tracking_repository.h"

#include <QCoroTimer>
#include <QDBusConnection>
#include <QJsonArray>
#include <QtTest>

#include <SQLiteCpp/Database.h>

#include <map>

namespace {

class AlwaysOnline : public ConnectivitySource, public NetworkInfo
{
public:
    bool hasConnection() override { return online; }
    bool isConnected() override { return online; }
    bool online = true;
};

// The client side of the server conversation, wired as the application wires it.
struct Client
{
    explicit Client(const ReferenceServer &server)
        : prefs(PreferenceService::fileStore(dir.filePath("prefs.conf")))
        , db(AppDatabase::fileConnection(dir.filePath("tallyvane.db")), clock)
        , api(server.baseUrl(), server.caFile())
        , storage(credentials)
        , handler(storage)
        , interceptor(handler)
        , systemInfo(host)
        , ip(host)
        , sessions(db.sessionDao(), clock)
        , tracking(db.trackingDao(), db.syncQueueDao(), clock)
        , periods(db.sessionPeriodDao(), clock)
        , usage(db.resourceUsageDao(), clock)
        , authApi(api)
        , auth({authApi, db.employeeDao(), sessions, tracking, storage, systemInfo, ip, network, clock})
        , sessionApi(api, storage, network, clock)
        , officeApi(api, storage)
        , reportsApi(api, storage)
        , syncRepository(api, storage)
        , processor(db, db.syncQueueDao(), db.trackingDao(), sessions, usage, periods, syncRepository)
        , connectivity(network)
        , connectivityKnown((connectivity.initialize(), true))
        , maintenance(db, prefs, clock, db.resourceUsageDao(), db.trackingDao(), db.syncQueueDao(),
                      db.sessionPeriodDao(), db.sessionDao())
        , sync(processor, connectivity, maintenance, scheduler)
    {
        prefs.init();
        api.addErrorHook([this](const ApiResponse &r) { interceptor.onError(r); });
        handler.setDialogHook([this]() -> QCoro::Task<> {
            ++expiryDialogs;
            co_return;
        });
    }

    int pendingEverything()
    {
        SQLite::Database raw(dir.filePath("tallyvane.db").toStdString(), SQLite::OPEN_READONLY);
        return raw.execAndGet("SELECT (SELECT COUNT(*) FROM sync_queue WHERE sync_status = 'PENDING') + "
                              "(SELECT COUNT(*) FROM sessions WHERE is_synced = 0 AND logout_time IS NOT NULL) + "
                              "(SELECT COUNT(*) FROM resource_usage WHERE is_synced = 0) + "
                              "(SELECT COUNT(*) FROM session_periods WHERE is_synced = 0 AND end_time IS NOT NULL)")
            .getInt();
    }
    int givenUpOrRetried()
    {
        SQLite::Database raw(dir.filePath("tallyvane.db").toStdString(), SQLite::OPEN_READONLY);
        return raw.execAndGet("SELECT (SELECT COUNT(*) FROM sync_queue WHERE retry_count > 0) + "
                              "(SELECT COUNT(*) FROM sessions WHERE retry_count > 0) + "
                              "(SELECT COUNT(*) FROM resource_usage WHERE retry_count > 0) + "
                              "(SELECT COUNT(*) FROM session_periods WHERE retry_count > 0)")
            .getInt();
    }

    // One closed session with a break, two events and two samples.
    void writeADay(qint64 employeeId, const QDateTime &start)
    {
        SessionModel s;
        s.employeeId = employeeId;
        s.loginTime = start;
        s.logoutTime = start.addSecs(8 * 3600);
        s.totalWorkSeconds = 27000;
        s.totalBreakSeconds = 1800;
        s.status = "LOGOUT";
        s.deviceName = "desk-7";
        s.operatingSystem = "Debian 12";
        s.ipAddress = "10.0.0.2";
        s.createdAt = s.updatedAt = start;
        const qint64 id = sessions.createSession(s);
        tracking.logEvent(id, employeeId, "BREAK_START", "desk-7", "Debian 12", "10.0.0.2");
        tracking.logEvent(id, employeeId, "BREAK_END", "desk-7", "Debian 12", "10.0.0.2");
        periods.startPeriod(employeeId, id, "BREAK", start.addSecs(3600));
        periods.endPeriod(id, "BREAK", start.addSecs(3600 + 1800));
        for (int i = 0; i < 2; ++i) {
            ResourceUsageModel m;
            m.employeeId = employeeId;
            m.sessionId = id;
            m.recordedAt = start.addSecs(60 * (i + 1));
            usage.saveUsage(m);
        }
    }

    QTemporaryDir dir;
    SystemClock clock;
    QtScheduler scheduler;
    PreferenceService prefs;
    AppDatabase db;
    MemoryCredentialStore credentials;
    AlwaysOnline network;
    QtHostInfo host;
    ApiClient api;
    StorageService storage;
    TokenExpiryHandler handler;
    TokenExpiryInterceptor interceptor;
    SystemInfoService systemInfo;
    IpService ip;
    SessionRepository sessions;
    TrackingRepository tracking;
    SessionPeriodRepository periods;
    ResourceUsageRepository usage;
    AuthApiRepository authApi;
    AuthRepository auth;
    DesktopSessionApiRepository sessionApi;
    OfficeActivityApiRepository officeApi;
    ReportsApiRepository reportsApi;
    SyncRepository syncRepository;
    SyncQueueProcessor processor;
    ConnectivityService connectivity;
    bool connectivityKnown; // known before the sync manager exists, so no sync starts on its own
    DatabaseMaintenanceService maintenance;
    SyncManager sync;
    int expiryDialogs = 0;
};

void setFaults(const ReferenceServer &server, const QByteArray &rules)
{
    QFile file(server.dataDir() + "/faults.json");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(rules);
}

} // namespace

class TestServerCommunication : public QObject
{
    Q_OBJECT
    ReferenceServer m_server;
    QTemporaryDir m_logDir;

private slots:
    void initTestCase()
    {
        setFaults(m_server, "[]");
        QString error;
        QVERIFY2(m_server.start({"--fault-file", m_server.dataDir() + "/faults.json"}, &error), qPrintable(error));
        Logging::install(m_logDir.filePath("tallyvane.log"));
    }

    void signInCreatesTheEmployeeSessionAndLoginEvent()
    {
        Client c(m_server);
        const LoginResult result = awaitTask(c.auth.login(ReferenceServer::Email, ReferenceServer::Password));
        QCOMPARE(result.employee.employeeId, AuthRepository::employeeIdFor(m_server.userId()));
        QCOMPARE(result.employee.employeeCode, QStringLiteral("EMP-7")); // from the profile
        QCOMPARE(result.employee.designation, QStringLiteral("Engineer"));
        QVERIFY(!result.reusedSession.has_value());
        QCOMPARE(c.sessions.getSessionById(result.sessionId)->status, QStringLiteral("OFFLINE"));
        QCOMPARE(c.db.syncQueueDao().getPendingItems().front().eventType, QStringLiteral("LOGIN"));
        QVERIFY(c.credentials.values.count("auth_token"));
        QCOMPARE(c.credentials.values["current_employee_id"], QString::number(result.employee.employeeId));
        const auto current = awaitTask(c.auth.getCurrentEmployee());
        QCOMPARE(current->name, QStringLiteral("Ada Lovelace"));

        // Signing in again reuses the open session.
        const LoginResult again = awaitTask(c.auth.login(ReferenceServer::Email, ReferenceServer::Password));
        QCOMPARE(again.sessionId, result.sessionId);
        QVERIFY(again.reusedSession.has_value());

        // Session notices and office activity reach the server.
        QVERIFY(awaitTask(c.sessionApi.breakStart()));
        QVERIFY(awaitTask(c.sessionApi.checkIn("desk-7", "10.0.0.2", "linux", "Debian 12")));
        QCOMPARE(awaitTask(c.officeApi.getBreakTypes()).size(), 5);
        awaitTask(c.officeApi.logBreak("Meeting", 15));
        const auto page = awaitTask(c.reportsApi.getDaySummaryPage(QDate(2026, 11, 1), 1, QDate(2026, 11, 30)));
        QCOMPARE(page.items.size(), std::size_t(10));
        QCOMPARE(page.pagination->totalPages, 3);
        const QJsonObject stored = m_server.exportAll();
        QVERIFY(stored.value("notifications").toArray().size() >= 2);
        QCOMPARE(stored.value("office_activities").toArray().last().toObject().value("duration_minutes").toInt(), 15);

        // Sign-out closes the session and clears the credentials.
        awaitTask(c.auth.logout(result.employee.employeeId, result.sessionId));
        QVERIFY(!c.credentials.values.count("auth_token"));
        QVERIFY(!c.credentials.values.count("current_employee_id"));
        QCOMPARE(c.sessions.getSessionById(result.sessionId)->status, QStringLiteral("LOGOUT"));
    }

    void signInFailures_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "nope" << true << "Invalid email or password.";
        QTest::newRow("offline") << ReferenceServer::Password << false << "No Internet Connection";
    }
    void signInFailures()
    {
        QFETCH(QString, password);
        QFETCH(bool, online);
        QFETCH(QString, message);
        Client c(m_server);
        c.network.online = online;
        try {
            awaitTask(c.auth.login(ReferenceServer::Email, password));
            QFAIL("sign-in should fail");
        } catch (const AuthApiException &e) {
            QCOMPARE(e.message(), message);
        }
        QVERIFY(c.credentials.values.empty());
    }

    void aDaySyncsOnceAndSurvivesEveryFault()
    {
        Client c(m_server);
        const LoginResult login = awaitTask(c.auth.login(ReferenceServer::Email, ReferenceServer::Password));
        const qint64 me = login.employee.employeeId;
        c.writeADay(me, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        const int rows = c.pendingEverything();
        QCOMPARE(rows, 1 + 2 + 1 + 2 + 1); // LOGIN + 2 events, a session, 2 samples, a period
        const SyncRunResult first = awaitTask(c.sync.syncNow());
        QVERIFY(first.success);
        QCOMPARE(first.synced, rows);
        QCOMPARE(c.pendingEverything(), 0);
        const SyncRunResult nothing = awaitTask(c.sync.syncNow());
        QVERIFY(nothing.success);
        QCOMPARE(nothing.synced, 0);

        // Every transient fault leaves the rows pending and untouched; afterwards they arrive.
        c.api.setTimeout(std::chrono::milliseconds(1500));
        const QList<QByteArray> faults{"{\"status\":503,\"body\":{\"message\":\"Down for maintenance\"}}",
                                       "{\"delay_ms\":3000}", "{\"drop\":true}", "{\"malformed\":true}",
                                       "{\"status\":429}", "{\"status\":401}"};
        int day = 2;
        for (const QByteArray &fault : faults) {
            c.writeADay(me, QDateTime(QDate(2026, 12, day++), QTime(9, 0)));
            QJsonObject rule = QJsonDocument::fromJson(fault).object();
            rule.insert("path", "/desktop/sync");
            rule.insert("times", 1);
            setFaults(m_server, QJsonDocument(QJsonArray{rule}).toJson());
            const SyncRunResult failed = awaitTask(c.sync.syncNow());
            QVERIFY2(!failed.success, fault.constData());
            QVERIFY(failed.message.has_value());
            QCOMPARE(c.givenUpOrRetried(), 0);
            QCOMPARE(c.pendingEverything(), 6);
            if (rule.value("status").toInt() == 401) {
                QTRY_COMPARE(c.expiryDialogs, 1); // the forced sign-out ran once
                QVERIFY(!c.credentials.values.count("auth_token"));
                const SyncRunResult signedOut = awaitTask(c.sync.syncNow());
                QCOMPARE(signedOut.message, QStringLiteral("Not authenticated."));
                QCOMPARE(c.givenUpOrRetried(), 0);
                awaitTask(c.auth.login(ReferenceServer::Email, ReferenceServer::Password));
            }
            const SyncRunResult recovered = awaitTask(c.sync.syncNow());
            QVERIFY2(recovered.success, qPrintable(recovered.message.value_or(QString())));
            QCOMPARE(c.pendingEverything(), 0);
        }
        QTest::qWait(2000); // let the delayed request of the time-out case finish on the server

        // The server holds every row exactly once.
        const QJsonObject stored = m_server.exportAll();
        QCOMPARE(stored.value("sessions").toArray().size(), 1 + int(faults.size()));
        QCOMPARE(stored.value("resource_usage").toArray().size(), 2 * (1 + int(faults.size())));
        QCOMPARE(stored.value("session_periods").toArray().size(), 1 + int(faults.size()));
        QCOMPARE(stored.value("tracking_events").toArray().size(), 3 + 2 * int(faults.size()) + 1); // + a re-login
        const QJsonObject sample = stored.value("resource_usage").toArray().first().toObject();
        QCOMPARE(sample.value("device_name").toString(), QStringLiteral("desk-7")); // taken from its session
        const QJsonObject period = stored.value("session_periods").toArray().first().toObject();
        QCOMPARE(period.value("duration_minutes").toInt(), 30);
    }

    void aDefinitiveRefusalCountsTowardTheLimit()
    {
        Client c(m_server);
        awaitTask(c.auth.login(ReferenceServer::Email, ReferenceServer::Password));
        setFaults(m_server, "[{\"path\":\"/desktop/sync\",\"status\":422,\"body\":{\"message\":\"Bad batch\"},\"times\":1}]");
        const SyncRunResult rejected = awaitTask(c.sync.syncNow());
        QVERIFY(rejected.success); // the run completed; the server refused
        QCOMPARE(rejected.synced, 0);
        QCOMPARE(c.givenUpOrRetried(), 1);
        QCOMPARE(c.db.syncQueueDao().getPendingItems().front().errorMessage, QStringLiteral("Bad batch"));
        QVERIFY(awaitTask(c.sync.syncNow()).success);
        QCOMPARE(c.pendingEverything(), 0);
    }

    void concurrentCallersShareOneRun()
    {
        Client c(m_server);
        awaitTask(c.auth.login(ReferenceServer::Email, ReferenceServer::Password));
        setFaults(m_server, "[{\"path\":\"/desktop/sync\",\"delay_ms\":300,\"times\":1}]");
        auto first = c.sync.syncNow();
        auto second = c.sync.syncNow(true);
        const SyncRunResult a = awaitTask(first);
        const SyncRunResult b = awaitTask(second);
        QCOMPARE(a.synced, 1);
        QCOMPARE(b.synced, 1);
        QVERIFY(m_server.stderrText().count("POST /api/desktop/sync") >= 1);
    }

    void threeUnauthorisedAnswersGiveOneSignOut()
    {
        Client c(m_server);
        int dialogs = 0;
        c.handler.setDialogHook([&dialogs]() -> QCoro::Task<> {
            ++dialogs;
            co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        });
        c.credentials.values["auth_token"] = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4In0.c2VudGluZWwtdG9rZW4";
        auto a = c.sessionApi.breakStart();
        auto b = c.sessionApi.breakEnd();
        auto d = c.sessionApi.idle();
        QVERIFY(!awaitTask(a));
        QVERIFY(!awaitTask(b));
        QVERIFY(!awaitTask(d));
        QTRY_VERIFY(!c.credentials.values.count("auth_token"));
        QTest::qWait(300);
        QCOMPARE(dialogs, 1);
        // A 401 to a request without "Authorization" signs nobody out.
        c.credentials.values["auth_token"] = "still-here";
        try {
            awaitTask(c.authApi.login("ada@example.org", "wrong"));
        } catch (const AuthApiException &) {
        }
        QCOMPARE(dialogs, 1);
    }

    void keyringHoldsTheCredentials()
    {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QSKIP("needs a session bus with a keyring (scripts/test provides one)");
        }
        KeychainCredentialStore store(QStringLiteral("Tallyvane-tests"));
        StorageService storage(store);
        try {
            awaitTask(storage.saveAuthToken("keyring-token"));
        } catch (const CredentialStoreError &error) {
            QSKIP(error.what());
        }
        QCOMPARE(awaitTask(storage.getAuthToken()), QStringLiteral("keyring-token"));
        awaitTask(storage.clearAuthToken());
        QCOMPARE(awaitTask(storage.getAuthToken()), std::nullopt);
    }

    void noTokenInTheLog()
    {
        QFile log(m_logDir.filePath("tallyvane.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY(text.contains("SyncQueueProcessor: synced"));
        QVERIFY2(!text.contains("eyJ"), "no token in the log");
        QVERIFY(!text.contains("c2VudGluZWwtdG9rZW4"));
        QVERIFY(!text.contains(QByteArray(ReferenceServer::Password)));
    }
};

QTEST_MAIN(TestServerCommunication)
#include "tst_server_communication.moc"
