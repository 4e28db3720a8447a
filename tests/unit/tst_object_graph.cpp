/*
 * Exercises the application's object graph, built from options that point at a temporary directory
 * and a virtual clock. Each accessor must hand back one cached instance, the database must stay
 * closed until a query needs it and become unreachable after tearDown, and the splash and
 * token-expiry flows must end on the login route. Standalone cases check the router's page table
 * and stack, the parsing of stored theme mode text, theme persistence across two graphs sharing
 * one directory, and the light and dark status colour sets.
 */
#include "app/app_router.h"
#include "app/object_graph.h"
#include "core/database/app_database.h"
#include "core/database/dao/session_dao.h"
#include "core/platform/virtual_clock.h"
#include "core/services/database_maintenance_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/status_colors.h"
#include "core/theme/theme_mode_controller.h"
#include "core/theme/theme_service.h"
#include "core/network/api_client.h"
#include "core/services/auto_checkout_service.h"
#include "core/services/sync_manager.h"
#include "repositories/auth_repository.h"
#include "core/services/session_tracker_service.h"
#include "core/services/timer_service.h"
#include "features/splash/splash_viewmodel.h"
#include "memory_credential_store.h"
#include "../integration/await_task.h"
#include "app/dialog_presenter.h"
#include "core/network/token_expiry_handler.h"
#include <QTimer>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoroTask>

namespace {
// Every file the graph uses lands inside the given temporary directory, so each test starts on
// fresh storage; the one virtual clock is passed as both the clock and the scheduler.
ObjectGraph::Options testOptions(const QTemporaryDir &dir, VirtualClock &clock)
{
    ObjectGraph::Options options;
    options.databasePath = dir.filePath(QStringLiteral("tallyvane.db"));
    options.configFilePath = dir.filePath(QStringLiteral("tallyvane.conf"));
    options.preferencesStore = PreferenceService::fileStore(dir.filePath(QStringLiteral("preferences.conf")));
    options.clock = &clock;
    options.scheduler = &clock;
    // Being static, this credential store is shared by every graph built from these options in the
    // process; no test writes to it, and the sign-out test swaps in a store of its own instead.
    static MemoryCredentialStore credentials;
    options.credentialStore = &credentials;
    return options;
}
} // namespace

class TestObjectGraph : public QObject
{
    Q_OBJECT
private slots:
    void entriesAreBuiltOnceWithTheirCollaboratorsFirst()
    {
        QTemporaryDir dir;
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        ObjectGraph graph(testOptions(dir, clock));
        // PreferenceService calls throw until init() has run, so preferences are initialised
        // before the other entries are reached.
        graph.preferenceService().init();

        auto &maintenance = graph.databaseMaintenanceService();
        // Taking an address twice and comparing shows the graph caches each entry rather than
        // building a new one per call.
        QCOMPARE(&graph.databaseMaintenanceService(), &maintenance);
        // The DAO is not a separate object: the graph hands out the one owned by the database.
        QCOMPARE(&graph.sessionDao(), &graph.appDatabase().sessionDao());
        QCOMPARE(&graph.sessionDao(), &graph.sessionDao());
        QCOMPARE(&graph.preferenceService(), &graph.preferenceService());
        QCOMPARE(&graph.splashViewModel(), &graph.splashViewModel());
        QCOMPARE(&graph.themeService(), &graph.themeService());
        auto &tracker = graph.sessionTrackerService();
        QCOMPARE(&graph.sessionTrackerService(), &tracker);
        QCOMPARE(&graph.autoCheckoutService(), &graph.autoCheckoutService());
        QCOMPARE(&graph.timerService(), &graph.timerService());
        QVERIFY(!tracker.currentSessionId().has_value());
        // Sync trigger and sync manager are the same object, seen through the SyncTrigger base.
        QCOMPARE(&graph.syncTrigger(), static_cast<SyncTrigger *>(&graph.syncManager()));
        QCOMPARE(&graph.authRepository(), &graph.authRepository());
        QCOMPARE(&graph.apiClient(), &graph.apiClient());
        QCOMPARE(graph.apiClient().baseUrl(), QUrl("https://127.0.0.1:8443/api"));
        // Even after every accessor above has run, the file is still closed; the next test shows a
        // query opening it.
        QVERIFY2(!graph.appDatabase().isOpen(), "building the graph does no database I/O");
    }

    void tearDownClosesTheDatabase()
    {
        QTemporaryDir dir;
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        ObjectGraph graph(testOptions(dir, clock));
        // A DAO query is what opens the database; its result is ignored here.
        graph.sessionDao().getActiveSession(1);
        QVERIFY(graph.appDatabase().isOpen());
        graph.tearDown();
        // After tearDown the database accessor throws std::logic_error, so nothing can reach the
        // database any more.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, graph.appDatabase());
    }

    void splashDecisionOpensTheDatabaseAndEndsOnLogin()
    {
        QTemporaryDir dir;
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        ObjectGraph graph(testOptions(dir, clock));
        auto &splash = graph.splashViewModel();
        QSignalSpy loading(&splash, &SplashViewModel::isLoadingChanged);
        QSignalSpy decided(&splash, &SplashViewModel::routeDecided);
        // Loading is true before start(), so the spy later counts exactly the one change to false.
        QVERIFY(splash.isLoading());
        splash.start();
        splash.start(); // runs once
        // The decision arrives asynchronously, hence QTRY; a count of one confirms the second
        // start() was ignored.
        QTRY_COMPARE(decided.size(), 1);
        // The shared credential store holds no token, so the route decided is the login page.
        QCOMPARE(decided.first().first().toString(), QStringLiteral("/login"));
        QVERIFY(!splash.isLoading());
        QCOMPARE(loading.size(), 1);
        QTRY_VERIFY(graph.preferenceService().getLastCleanupTime().has_value()); // the cleanup ran beside it
        // The splash flow opened the database by itself, unlike a freshly built graph.
        QVERIFY(graph.appDatabase().isOpen());
    }

    void forcedSignOutShowsTheDialogThenGoesToLogin()
    {
        QTemporaryDir dir;
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        auto options = testOptions(dir, clock);
        // A local store holding an expired token and an employee id replaces the shared one, so
        // clearing it is visible to this test.
        MemoryCredentialStore credentials;
        credentials.values["auth_token"] = "expired";
        credentials.values["current_employee_id"] = "7";
        options.credentialStore = &credentials;
        ObjectGraph graph(options);
        auto &presenter = graph.dialogPresenter();
        awaitTask(graph.tokenExpiryHandler().handleExpiry()); // no window: logged, then signed out
        // Sign-out removes both keys, not just the token.
        QVERIFY(credentials.values.empty());
        QCOMPARE(graph.appRouter().location(), QStringLiteral("/login"));

        credentials.values["auth_token"] = "expired again";
        // With the presenter mounted, expiry now goes through the session-expired dialog.
        presenter.setMounted(true);
        QList<int> shown;
        // Record each dialog request and close it 20 ms later through dialogClosed with the same
        // id; that close is what lets the first expiry task finish.
        connect(&presenter, &DialogPresenter::sessionExpiredRequested, this, [&](int id) {
            shown << id;
            QTimer::singleShot(20, &presenter, [&presenter, id] { presenter.dialogClosed(id); });
        });
        auto first = graph.tokenExpiryHandler().handleExpiry();
        auto second = graph.tokenExpiryHandler().handleExpiry(); // under way: returns at once
        QVERIFY(second.isReady());
        QVERIFY(!first.isReady()); // waits for the dialog to close
        awaitTask(first);
        // Only one dialog was requested even though handleExpiry ran twice.
        QCOMPARE(shown.size(), 1);
        QVERIFY(credentials.values.empty());
    }

    void router_data()
    {
        // Each row maps a location to the QML page expected under the qrc:/Tallyvane/ prefix.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("page");
        QTest::newRow("splash") << "/" << "features/splash/SplashPage.qml";
        QTest::newRow("placeholder") << "/reports" << "app/PlaceholderPage.qml";
        QTest::newRow("login") << "/login" << "features/auth/LoginPage.qml";
        QTest::newRow("unknown") << "/nowhere" << "app/NotFoundPage.qml";
        // A trailing slash makes the location miss the dashboard route, so matching is exact.
        QTest::newRow("near miss") << "/dashboard/" << "app/NotFoundPage.qml";
    }
    void router()
    {
        QFETCH(QString, location);
        QFETCH(QString, page);
        AppRouter router;
        QCOMPARE(router.pageFor(location), QUrl("qrc:/Tallyvane/" + page));
    }

    void routerStack()
    {
        AppRouter router;
        QSignalSpy requests(&router, &AppRouter::navigationRequested);
        QCOMPARE(router.location(), QStringLiteral("/"));
        // Depth two after go and push shows that go reset the stack to a single entry before the
        // push.
        router.replace(QStringLiteral("/login"));
        router.go(QStringLiteral("/dashboard"));
        router.push(QStringLiteral("/profile"));
        QCOMPARE(router.depth(), 2);
        router.pop();
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
        router.pop(); // never below the root
        QCOMPARE(router.depth(), 1);
        // Five calls but four requests: replace, go, push and the first pop emit, and the pop at
        // the root emits nothing.
        QCOMPARE(requests.size(), 4);
        // The second request, the one from go, carries the Reset operation.
        QCOMPARE(requests.at(1).at(0).value<AppRouter::Operation>(), AppRouter::Operation::Reset);
        // The route table holds eight entries, so adding or removing one changes this count.
        QCOMPARE(AppRouter::routes().size(), 8);
    }

    void themeModes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("light") << "light" << int(ThemeModeController::Mode::Light);
        QTest::newRow("dark") << "dark" << int(ThemeModeController::Mode::Dark);
        QTest::newRow("system") << "system" << int(ThemeModeController::Mode::System);
        // Matching is case-sensitive: any text other than the exact lower-case words, including a
        // capitalised word or empty text, falls back to System.
        QTest::newRow("capitalised") << "Dark" << int(ThemeModeController::Mode::System);
        QTest::newRow("empty") << "" << int(ThemeModeController::Mode::System);
    }
    void themeModes()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QCOMPARE(int(ThemeModeController::fromText(stored)), mode);
    }

    void themeModeSurvivesARestartAndSwitchesTheColours()
    {
        QTemporaryDir dir;
        VirtualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        {
            ObjectGraph graph(testOptions(dir, clock));
            graph.preferenceService().init();
            auto &theme = graph.themeService();
            // Starting from light gives a known state, so the spy counts only the switch to dark.
            graph.themeModeController().setThemeMode(QStringLiteral("light"));
            QVERIFY(!theme.dark());
            QSignalSpy changed(&theme, &ThemeService::themeChanged);
            graph.themeModeController().setThemeMode(QStringLiteral("dark"));
            // dark() flips at once and themeChanged fires once, while the palette itself reaches
            // the dark theme only after the cross-fade.
            QVERIFY(theme.dark());
            QCOMPARE(changed.size(), 1);
            QTRY_COMPARE(theme.colors(), AppTheme::darkTheme()); // after the 200 ms cross-fade
            QCOMPARE(theme.status(), StatusColors::dark());
        }
        ObjectGraph graph(testOptions(dir, clock));
        graph.preferenceService().init();
        // The new graph restores Dark from the stored preference, and the theme service starts
        // dark.
        QCOMPARE(graph.themeModeController().mode(), ThemeModeController::Mode::Dark);
        QVERIFY(graph.themeService().dark());
    }

    void statusColoursDifferInEveryRole()
    {
        const StatusColors light = StatusColors::light();
        const StatusColors dark = StatusColors::dark();
        const QMetaObject &meta = StatusColors::staticMetaObject;
        // Starting at propertyOffset covers only the properties StatusColors declares itself; each
        // property's name becomes the failure message.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            QVERIFY2(meta.property(i).readOnGadget(&light) != meta.property(i).readOnGadget(&dark),
                     meta.property(i).name());
        }
        // A null argument falls back to the light set.
        QCOMPARE(StatusColors::of(nullptr), light);
        QCOMPARE(StatusColors::light().active, QColor(0xFF16A34A));
        QCOMPARE(StatusColors::dark().info, QColor(0xFF38BDF8));
        // The generated schemes keep the seed's hue and put light text on the light primary.
        QVERIFY(qAbs(AppTheme::lightTheme().primary.hslHue() - QColor(0xFF2563EB).hslHue()) < 12);
        QVERIFY(AppTheme::lightTheme().onPrimary.lightness() > 240);
        QVERIFY(AppTheme::darkTheme().surface.lightness() < 40);
    }
};

QTEST_MAIN(TestObjectGraph)
#include "tst_object_graph.moc"
