/*
 * Checks DatabaseMaintenanceService, which deletes old synced rows through five DAOs, records when
 * cleanup ran and decides when to vacuum. It reads that state from a preference file and the test
 * clock. A Fixture wires the service to a TestDatabase and an initialised PreferenceService.
 * Data-driven slots then vary the stored cleanup time, retention days and vacuum counter, and
 * check what runCleanup returns and what it writes back to the preferences.
 */
#include "core/services/database_maintenance_service.h"
#include "core/storage/preference_service.h"
#include "test_database.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {
struct Fixture
{
    Fixture()
        : prefs(PreferenceService::fileStore(t.dir.filePath(QStringLiteral("prefs.conf"))))
        , service(*t.db, prefs, t.clock, t.db->resourceUsageDao(), t.db->trackingDao(), t.db->syncQueueDao(),
                  t.db->sessionPeriodDao(), t.db->sessionDao())
    {
        // init must run before the service touches preferences; preferencesNotInitialised shows
        // what happens without it.
        prefs.init();
    }
    // Synced samples recorded long ago: what a cleanup may remove.
    void addOldSyncedSamples(int count)
    {
        auto raw = t.raw();
        // This read creates the schema before the raw insert targets resource_usage.
        t.db->employeeDao().getAllEmployees();
        // Inserts count synced samples with recorded_at 1000, older than any retention cutoff.
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count)
                 + ") INSERT INTO resource_usage (employee_id, cpu_usage_percent, ram_usage_mb, ram_usage_percent, "
                   "disk_read_speed_kbps, disk_write_speed_kbps, network_upload_speed_kbps, "
                   "network_download_speed_kbps, total_memory_mb, available_memory_mb, device_name, "
                   "operating_system, recorded_at, is_synced) SELECT 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'h', 'o', 1000, 1 "
                   "FROM n");
    }
    // Declared first because prefs and service are built from it, and members initialise in
    // declaration order.
    TestDatabase t;
    PreferenceService prefs;
    DatabaseMaintenanceService service;
};
} // namespace

class TestDatabaseMaintenance : public QObject
{
    Q_OBJECT
private slots:
    // Cleanup runs when none is recorded (-1) or when at least 20 hours have passed. 19 h 59 min
    // is too soon, and a stored time an hour in the future (-3600) does not trigger it.
    void dailyGate_data()
    {
        QTest::addColumn<qint64>("secondsSinceLast");
        QTest::addColumn<bool>("runs");
        QTest::newRow("never cleaned") << qint64(-1) << true;
        QTest::newRow("19 h 59 min") << qint64(20 * 3600 - 60) << false;
        QTest::newRow("20 h") << qint64(20 * 3600) << true;
        QTest::newRow("stored time in the future") << qint64(-3600) << false;
    }
    void dailyGate()
    {
        QFETCH(qint64, secondsSinceLast);
        QFETCH(bool, runs);
        Fixture f;
        const QDateTime now = f.t.clock.now();
        if (secondsSinceLast != -1) {
            f.prefs.setLastCleanupTime(now.addSecs(-secondsSinceLast));
        }
        f.service.maybeRunDailyCleanup();
        // A run stamps the clock time as the last cleanup, so equality with now tells whether it
        // ran.
        QCOMPARE(f.prefs.getLastCleanupTime() == now, runs);
    }

    // With nothing stored, the cutoff is 90 days back. A stored 7 yields a 14-day cutoff, and a
    // stored 30 is used as is.
    void cutoffFollowsRetention_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("daysBack");
        QTest::newRow("none stored") << QVariant() << 90;
        QTest::newRow("7 counts as 14") << QVariant(7) << 14;
        QTest::newRow("30") << QVariant(30) << 30;
    }
    void cutoffFollowsRetention()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, daysBack);
        Fixture f;
        if (stored.isValid()) {
            f.prefs.setValue(QStringLiteral("data_retention_days"), stored);
        }
        const QDateTime now = f.t.clock.now();
        // Samples one second on either side of the cutoff. Only the older one is deleted, so
        // runCleanup returns 1.
        const qint64 justInside = f.t.addSample(std::nullopt, now.addDays(-daysBack).addSecs(1));
        const qint64 justOutside = f.t.addSample(std::nullopt, now.addDays(-daysBack).addSecs(-1));
        f.t.db->resourceUsageDao().markMultipleAsSynced({justInside, justOutside});
        QCOMPARE(f.service.runCleanup(), 1);
    }

    void emptyCleanupStoresTimeButNoCounter()
    {
        Fixture f;
        f.t.addSample(std::nullopt, QDateTime(QDate(2020, 1, 1), QTime(0, 0))); // old but unsynced: kept
        // Removing nothing still stamps the cleanup time, and the vacuum counter stays at 0.
        QCOMPARE(f.service.runCleanup(), 0);
        QCOMPARE(f.prefs.getLastCleanupTime(), f.t.clock.now());
        QCOMPARE(f.prefs.getRowsDeletedSinceVacuum(), 0);
        QVERIFY(f.t.db->resourceUsageDao().getPendingSyncUsage().size() == 1);
    }

    // The counter after a run is the stored counter plus the removed rows. A vacuum needs at least
    // 5000 and a last vacuum 7 or more days ago (or none), and it resets the counter to 0. For
    // example, 4000 + 999 = 4999 is kept, while 4000 + 1000 = 5000 with no prior vacuum triggers
    // one.
    void vacuumGate_data()
    {
        QTest::addColumn<int>("storedCounter");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("lastVacuumDaysAgo"); // -1: never
        QTest::addColumn<int>("counterAfter");
        QTest::addColumn<bool>("vacuumed");
        QTest::newRow("4 999: no vacuum") << 4000 << 999 << -1 << 4999 << false;
        QTest::newRow("5 000, never vacuumed") << 4000 << 1000 << -1 << 0 << true;
        QTest::newRow("12 000, vacuum 6 days ago") << 11000 << 1000 << 6 << 12000 << false;
        QTest::newRow("12 000, vacuum 7 days ago") << 11000 << 1000 << 7 << 0 << true;
        QTest::newRow("vacuum time in the future") << 11000 << 1000 << -3 << 12000 << false;
    }
    void vacuumGate()
    {
        QFETCH(int, storedCounter);
        QFETCH(int, removed);
        QFETCH(int, lastVacuumDaysAgo);
        QFETCH(int, counterAfter);
        QFETCH(bool, vacuumed);
        Fixture f;
        const QDateTime now = f.t.clock.now();
        f.prefs.setRowsDeletedSinceVacuum(storedCounter);
        if (lastVacuumDaysAgo != -1) {
            f.prefs.setLastVacuumTime(now.addDays(-lastVacuumDaysAgo));
        }
        // These rows are exactly what runCleanup removes, so its return equals removed.
        f.addOldSyncedSamples(removed);
        QCOMPARE(f.service.runCleanup(), removed);
        QCOMPARE(f.prefs.getRowsDeletedSinceVacuum(), counterAfter);
        QCOMPARE(f.prefs.getLastVacuumTime() == now, vacuumed);
    }

    void failingDeleteCostsOnlyItsTable()
    {
        Fixture f;
        const QDateTime old(QDate(2020, 1, 1), QTime(0, 0));
        const qint64 sample = f.t.addSample(std::nullopt, old);
        f.t.db->resourceUsageDao().markMultipleAsSynced({sample});
        auto raw = f.t.raw();
        // Dropping tracking_events makes that table's delete fail. runCleanup still removes the
        // sample and records the cleanup time.
        raw.exec("DROP TABLE tracking_events");
        QCOMPARE(f.service.runCleanup(), 1);
        QCOMPARE(f.prefs.getLastCleanupTime(), f.t.clock.now());
    }

    void preferencesNotInitialised()
    {
        TestDatabase t;
        PreferenceService prefs(PreferenceService::fileStore(t.dir.filePath(QStringLiteral("p.conf"))));
        DatabaseMaintenanceService service(*t.db, prefs, t.clock, t.db->resourceUsageDao(), t.db->trackingDao(),
                                           t.db->syncQueueDao(), t.db->sessionPeriodDao(), t.db->sessionDao());
        // runCleanup returns 0 here without throwing, while maybeRunDailyCleanup throws
        // PreferencesNotInitialized.
        QCOMPARE(service.runCleanup(), 0);
        QVERIFY_THROWS_EXCEPTION(PreferencesNotInitialized, service.maybeRunDailyCleanup());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseMaintenance)
#include "tst_database_maintenance.moc"
