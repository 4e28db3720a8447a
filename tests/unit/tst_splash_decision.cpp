/*
 * Tests start-up routing of the splash view model against a full ObjectGraph. The graph is built
 * over a temporary database, file-backed preferences, an in-memory credential store and a virtual
 * clock that also serves as scheduler. Each test seeds credentials and session rows through
 * Startup, then decide starts the view model and waits for routeDecided. The checks cover the
 * route and what the tracker and stores were left with. No sign-in or a broken database leads to
 * /login, and an expired token shows the expiry dialog once and clears the credentials. A valid
 * sign-in reaches /dashboard with any open session restored, or closed at its cutoff.
 */
#include "app/object_graph.h"
#include "core/database/app_database.h"
#include "core/database/dao/employee_dao.h"
#include "core/database/dao/session_dao.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/network/token_expiry_handler.h"
#include "core/platform/virtual_clock.h"
#include "core/services/session_tracker_service.h"
#include "features/splash/splash_viewmodel.h"
#include "memory_credential_store.h"
#include "models/employee_model.h"
#include "repositories/session_repository.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <SQLiteCpp/Database.h>

namespace {
QDateTime today(int h, int m)
{
    return QDateTime(QDate(2026, 12, 15), QTime(h, m));
}

// Only the middle segment is built here, as base64url JSON holding a subject and an exp in epoch
// seconds; the outer segments are fixed text.
QString tokenExpiringAt(const QDateTime &when)
{
    const QByteArray payload = "{\"sub\":\"u1\",\"exp\":" + QByteArray::number(when.toSecsSinceEpoch()) + "}";
    return QString::fromLatin1("eyJhbGciOiJIUzI1NiJ9." +
                               payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) +
                               ".c2ln");
}

struct Startup
{
    explicit Startup(QDateTime now)
        : clock(std::move(now))
    {
        qputenv("TALLYVANE_API_BASE_URL", "https://127.0.0.1:9/api"); // nothing listens: fails at once
        ObjectGraph::Options options;
        options.databasePath = dir.filePath("tallyvane.db");
        options.configFilePath = dir.filePath("tallyvane.conf");
        options.preferencesStore = PreferenceService::fileStore(dir.filePath("preferences.conf"));
        options.clock = &clock;
        options.scheduler = &clock;
        options.credentialStore = &credentials;
        graph = std::make_unique<ObjectGraph>(options);
        graph->preferenceService().init();
        // The hook replaces the expiry dialog with a counter, so the expired-token test can check
        // it ran once.
        graph->tokenExpiryHandler().setDialogHook([this]() -> QCoro::Task<> {
            ++expiryDialogs;
            co_return;
        });
    }
    // The override is removed so later tests see no leftover base URL.
    ~Startup() { qunsetenv("TALLYVANE_API_BASE_URL"); }

    void signIn(const QString &token)
    {
        EmployeeModel e;
        e.employeeId = 7;
        e.name = "Ada";
        e.createdAt = e.updatedAt = clock.now();
        graph->employeeDao().upsertEmployee(e.toCompanion());
        // The stored employee id has to match the employee row written above.
        credentials.values["auth_token"] = token;
        credentials.values["current_employee_id"] = "7";
    }

    qint64 openSession(const QDateTime &login, const QString &status)
    {
        SessionModel s;
        s.employeeId = 7;
        s.loginTime = login;
        s.status = status;
        s.deviceName = "desk-7";
        s.operatingSystem = "Debian 12";
        s.ipAddress = "10.0.0.2";
        s.totalWorkSeconds = 100;
        s.createdAt = s.updatedAt = login;
        // Each seeded session starts with 100 work seconds and the given status.
        return graph->sessionRepository().createSession(s);
    }

    // Runs the decision; waits on real I/O (the first sync tries the network).
    QString decide()
    {
        QString route;
        bool done = false;
        QObject::connect(&graph->splashViewModel(), &SplashViewModel::routeDecided,
                         [&](const QString &r) { route = r, done = true; });
        graph->splashViewModel().start();
        // Up to 500 waits of 10 ms, about five seconds; an empty route comes back if none is
        // decided in time.
        for (int i = 0; i < 500 && !done; ++i) {
            QTest::qWait(10);
        }
        return route;
    }

    QTemporaryDir dir;
    VirtualClock clock;
    MemoryCredentialStore credentials;
    std::unique_ptr<ObjectGraph> graph;
    int expiryDialogs = 0;
};
} // namespace

class TestSplashDecision : public QObject
{
    Q_OBJECT
private slots:
    void nobodySignedIn()
    {
        Startup s(today(10, 0));
        QCOMPARE(s.decide(), QStringLiteral("/login"));
        QVERIFY(!s.graph->splashViewModel().isLoading());
        QVERIFY(s.graph->sessionDao().getAllOpenSessions(7).empty());
    }

    void expiredToken()
    {
        Startup s(today(10, 0));
        s.signIn(tokenExpiringAt(today(9, 0)));
        QCOMPARE(s.decide(), QStringLiteral("/login"));
        QCOMPARE(s.expiryDialogs, 1);
        QVERIFY(!s.credentials.values.count("auth_token"));
        QVERIFY(!s.credentials.values.count("current_employee_id"));
    }

    void sessionPastItsCutoff()
    {
        // Now is 8:00 the next day, so the session from 9:00 yesterday is past its 20:00 cutoff.
        Startup s(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        s.signIn(tokenExpiringAt(today(23, 0).addDays(2)));
        const qint64 old = s.openSession(today(9, 0), "ACTIVE");
        QCOMPARE(s.decide(), QStringLiteral("/dashboard"));
        const auto closed = s.graph->sessionRepository().getSessionById(old);
        QCOMPARE(closed->status, QStringLiteral("LOGOUT"));
        // The stale session is closed at its own day's cutoff, not at start-up time.
        QCOMPARE(closed->logoutTime, today(20, 0));
        const auto fresh = s.graph->sessionTrackerService().currentSessionId();
        QVERIFY(fresh && *fresh != old);
        QCOMPARE(s.graph->sessionRepository().getSessionById(*fresh)->status, QStringLiteral("OFFLINE"));
        QVERIFY(!s.graph->sessionTrackerService().isTimerRunning());
    }

    void offlineSessionIsRestoredWithoutTimers()
    {
        Startup s(today(10, 0));
        s.signIn(tokenExpiringAt(today(22, 0)));
        const qint64 id = s.openSession(today(9, 50), "OFFLINE");
        QCOMPARE(s.decide(), QStringLiteral("/dashboard"));
        QCOMPARE(s.graph->sessionTrackerService().currentSessionId(), id);
        QVERIFY(!s.graph->sessionTrackerService().isTimerRunning());
        QVERIFY(!s.graph->sessionTrackerService().isAutoCheckoutArmed());
    }

    void noOpenSessionLeavesTheTrackerDetached()
    {
        Startup s(today(10, 0));
        s.signIn(tokenExpiringAt(today(22, 0)));
        QCOMPARE(s.decide(), QStringLiteral("/dashboard"));
        QVERIFY(!s.graph->sessionTrackerService().currentSessionId().has_value());
    }

    void databaseErrorLeadsToLogin()
    {
        Startup s(today(10, 0));
        s.signIn(tokenExpiringAt(today(22, 0)));
        {
            // A separate connection drops the table, leaving the app's database without sessions.
            SQLite::Database raw(s.dir.filePath("tallyvane.db").toStdString(), SQLite::OPEN_READWRITE);
            raw.exec("DROP TABLE sessions");
        }
        QCOMPARE(s.decide(), QStringLiteral("/login"));
    }
};

QTEST_GUILESS_MAIN(TestSplashDecision)
#include "tst_splash_decision.moc"
