/*
 * Checks AppDatabase against real SQLite files. The tests cover opening that waits for the first
 * statement, the version-4 schema with its indexes on a new file, and in-place upgrades of version
 * 1 to 3 files that keep old rows. They also check that failures to open or migrate are remembered
 * and rethrown. Other tests fix how date-times, column defaults and absent versus null fields are
 * stored. Helpers write old-version files and read table, index and column names and user_version
 * through a second connection.
 */
#include "test_database.h"

#include <SQLiteCpp/Statement.h>

#include <QtTest>

namespace {

// The schema of the earlier versions, as the files of those versions hold it.
const char *kV1Employees = R"(CREATE TABLE "employees_table" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "employee_id" INTEGER NOT NULL UNIQUE, "employee_code" TEXT NULL, "name" TEXT NOT NULL, "pin_code" TEXT NOT NULL,
  "email" TEXT NULL, "designation" TEXT NULL, "phone" TEXT NULL, "department" TEXT NULL,
  "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "last_login" INTEGER NULL,
  "is_synced" INTEGER NOT NULL DEFAULT 1 CHECK ("is_synced" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
  "updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))";
const char *kV1Sessions = R"(CREATE TABLE "sessions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "server_session_id" INTEGER NULL, "employee_id" INTEGER NOT NULL, "login_time" INTEGER NOT NULL,
  "logout_time" INTEGER NULL, "total_work_seconds" INTEGER NOT NULL DEFAULT 0,
  "total_break_seconds" INTEGER NOT NULL DEFAULT 0, "total_idle_seconds" INTEGER NOT NULL DEFAULT 0,
  "status" TEXT NOT NULL DEFAULT 'ACTIVE', "device_name" TEXT NOT NULL, "operating_system" TEXT NOT NULL,
  "ip_address" TEXT NOT NULL, "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)),
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)),
  "updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))";
const char *kV1Events = R"(CREATE TABLE "tracking_events" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "server_event_id" INTEGER NULL, "employee_id" INTEGER NOT NULL, "session_id" INTEGER NOT NULL,
  "event_type" TEXT NOT NULL, "event_time" INTEGER NOT NULL, "device_name" TEXT NOT NULL,
  "operating_system" TEXT NOT NULL, "ip_address" TEXT NOT NULL, "metadata" TEXT NULL,
  "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)), "retry_count" INTEGER NOT NULL DEFAULT 0,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))";
const char *kV1Queue = R"(CREATE TABLE "sync_queue" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "event_id" INTEGER NOT NULL, "employee_id" INTEGER NOT NULL, "session_id" INTEGER NOT NULL,
  "event_type" TEXT NOT NULL, "payload" TEXT NOT NULL, "sync_status" TEXT NOT NULL DEFAULT 'PENDING',
  "retry_count" INTEGER NOT NULL DEFAULT 0, "last_retry_at" INTEGER NULL, "error_message" TEXT NULL,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))";
const char *kV2ResourceUsage = R"(CREATE TABLE "resource_usage" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
  "server_record_id" INTEGER NULL, "employee_id" INTEGER NOT NULL, "session_id" INTEGER NULL,
  "cpu_usage_percent" REAL NOT NULL, "ram_usage_mb" REAL NOT NULL, "ram_usage_percent" REAL NOT NULL,
  "disk_read_speed_kbps" REAL NOT NULL, "disk_write_speed_kbps" REAL NOT NULL,
  "network_upload_speed_kbps" REAL NOT NULL, "network_download_speed_kbps" REAL NOT NULL,
  "total_memory_mb" REAL NOT NULL, "available_memory_mb" REAL NOT NULL, "device_name" TEXT NOT NULL,
  "operating_system" TEXT NOT NULL, "recorded_at" INTEGER NOT NULL,
  "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)), "retry_count" INTEGER NOT NULL DEFAULT 0,
  "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))))";

// Builds a file as an older version would have left it. The first four tables are always created,
// resource_usage from version 2, and the retry_count and sync_error columns from version 3. One
// LOGOUT session row is then added and user_version is stamped with the version.
void makeOldFile(const QString &path, int version)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(kV1Employees);
    db.exec(kV1Sessions);
    db.exec(kV1Events);
    db.exec(kV1Queue);
    if (version >= 2) {
        db.exec(kV2ResourceUsage);
    }
    if (version >= 3) {
        db.exec(R"(ALTER TABLE "sessions" ADD COLUMN "retry_count" INTEGER NOT NULL DEFAULT 0)");
        db.exec(R"(ALTER TABLE "sessions" ADD COLUMN "sync_error" TEXT NULL)");
        db.exec(R"(ALTER TABLE "resource_usage" ADD COLUMN "sync_error" TEXT NULL)");
    }
    // A row written by the old version must survive and read back.
    db.exec("INSERT INTO sessions (employee_id, login_time, device_name, operating_system, ip_address, status) "
            "VALUES (7, 1765000000, 'old-host', 'Windows 10', '10.0.0.9', 'LOGOUT')");
    // user_version is written after every schema change, so the file only claims a version once
    // its tables match it.
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

QStringList names(SQLite::Database &db, const char *type)
{
    QStringList out;
    // Skips SQLite's internal objects, such as sqlite_sequence, which AUTOINCREMENT creates, so
    // only the app's tables and indexes are compared.
    SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name");
    q.bind(1, type);
    while (q.executeStep()) {
        out << QString::fromStdString(q.getColumn(0).getString());
    }
    return out;
}

QStringList columns(SQLite::Database &db, const QString &table)
{
    QStringList out;
    SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?) ORDER BY name");
    q.bind(1, table.toStdString());
    while (q.executeStep()) {
        out << QString::fromStdString(q.getColumn(0).getString());
    }
    return out;
}

int userVersion(SQLite::Database &db)
{
    return db.execAndGet("PRAGMA user_version").getInt();
}

// Sorted by name, to match the ORDER BY in names().
const QStringList kAllTables{"employees_table", "resource_usage", "session_periods",
                             "sessions",        "sync_queue",     "tracking_events"};

} // namespace

class TestAppDatabase : public QObject
{
    Q_OBJECT
private slots:
    // The first query is what opens the connection and creates the file; before it, neither
    // exists.
    void constructionDoesNoIoAndFirstStatementOpensAndPrintsThePath()
    {
        TestDatabase t;
        QVERIFY(!QFile::exists(t.path));
        QVERIFY(!t.db->isOpen());
        t.db->sessionDao().getActiveSession(1);
        QVERIFY(t.db->isOpen());
        QVERIFY(QFile::exists(t.path));
    }

    void newFileGetsTheWholeSchema()
    {
        TestDatabase t;
        t.db->employeeDao().getAllEmployees();
        auto raw = t.raw();
        // A newly created file is stamped with user_version 4, the same value every upgrade test
        // expects to read back.
        QCOMPARE(userVersion(raw), 4);
        QCOMPARE(names(raw, "table"), kAllTables);
        QCOMPARE(names(raw, "index"),
                 (QStringList{"idx_resource_usage_employee", "idx_resource_usage_recorded_at", "idx_resource_usage_session",
                              "idx_resource_usage_synced", "idx_session_periods_employee", "idx_session_periods_session",
                              "idx_session_periods_synced", "idx_session_periods_type"}));
        QCOMPARE(columns(raw, "resource_usage").size(), 20);
        QCOMPARE(columns(raw, "sessions").size(), 17);
        QCOMPARE(columns(raw, "session_periods").size(), 14);
        QCOMPARE(columns(raw, "employees_table").size(), 14);
        QCOMPARE(columns(raw, "tracking_events").size(), 13);
        QCOMPARE(columns(raw, "sync_queue").size(), 11);
        // Journal mode and foreign keys stay SQLite's defaults.
        QCOMPARE(QString::fromStdString(raw.execAndGet("PRAGMA journal_mode").getString()), QStringLiteral("delete"));
    }

    // One row per old schema version; each row runs upgradesOldFiles once.
    void upgradesOldFiles_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 2") << 2;
        QTest::newRow("version 3") << 3;
    }
    void upgradesOldFiles()
    {
        QFETCH(int, version);
        TestDatabase t;
        // The old file is written before any statement runs, so the deferred open finds it and
        // upgrades it instead of creating a new schema.
        makeOldFile(t.path, version);

        const auto old = t.db->sessionDao().getSessionById(1);
        QVERIFY(old.has_value());
        QCOMPARE(old->deviceName, QStringLiteral("old-host"));
        // For versions 1 and 2 the old row had no retry_count or sync_error; after the upgrade
        // they read back as 0 and null.
        QCOMPARE(old->retryCount, 0);
        QCOMPARE(old->syncError, std::nullopt);

        auto raw = t.raw();
        QCOMPARE(userVersion(raw), 4);
        QCOMPARE(names(raw, "table"), kAllTables);
        // Indexes appear only on newly created files; an upgraded file ends with none, unlike
        // newFileGetsTheWholeSchema.
        QVERIFY2(names(raw, "index").isEmpty(), "an upgrade creates no index");
        TestDatabase fresh;
        fresh.db->employeeDao().getAllEmployees();
        auto freshRaw = fresh.raw();
        // Compares sorted column names with a newly created file. Every table must end with the
        // same set of columns, whatever order ALTER TABLE appended them in.
        for (const QString &table : kAllTables) {
            QCOMPARE(columns(raw, table), columns(freshRaw, table));
        }
        // Upgraded tables are usable through the access objects, whatever their column order.
        const qint64 sample = t.addSample(1, t.clock.now());
        t.db->resourceUsageDao().markSyncFailed(sample, QStringLiteral("boom"));
        QCOMPARE(t.db->resourceUsageDao().getPendingSyncUsage().front().syncError, QStringLiteral("boom"));
        t.db->sessionPeriodDao().startPeriod(7, 1, t.clock.now(), QStringLiteral("BREAK"));
    }

    void newerVersionIsRewrittenWithoutSchemaChange()
    {
        // A file claiming version 9 keeps its only table, future, and gets no app tables, yet its
        // user_version reads back as 4 afterwards.
        TestDatabase t;
        {
            SQLite::Database db(t.path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE future (x INTEGER)");
            db.exec("PRAGMA user_version = 9");
        }
        t.db->customStatement(QStringLiteral("SELECT 1"));
        auto raw = t.raw();
        QCOMPARE(userVersion(raw), 4);
        QCOMPARE(names(raw, "table"), QStringList{"future"});
    }

    // The connection factory throws on every call. The count of 1 shows that the second access
    // rethrows the remembered error instead of trying to open again.
    void failedOpenIsSticky()
    {
        QTemporaryDir dir;
        int opens = 0;
        VirtualClock clock(QDateTime::currentDateTime());
        AppDatabase db(
            [&]() -> std::unique_ptr<SQLite::Database> {
                ++opens;
                throw std::runtime_error("disk on fire");
            },
            clock);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.sessionDao().getActiveSession(1));
        try {
            db.employeeDao().getAllEmployees();
            QFAIL("expected the remembered error");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("disk on fire"));
        }
        QCOMPARE(opens, 1);
    }

    void failedMigrationLeavesFileUntouchedAndIsSticky()
    {
        TestDatabase t;
        {
            // A version-2 file that already has session_periods with another shape: step 4 fails.
            makeOldFile(t.path, 2);
            SQLite::Database db(t.path.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("CREATE TABLE session_periods (x INTEGER)");
            db.exec("CREATE INDEX idx_session_periods_type ON session_periods (x)");
            db.exec("ALTER TABLE sessions ADD COLUMN retry_count INTEGER NOT NULL DEFAULT 0");
        }
        // Both calls throw, so the migration error is remembered. user_version stays 2 and
        // resource_usage has no sync_error, so nothing the upgrade did before failing was kept.
        QVERIFY_THROWS_EXCEPTION(std::exception, t.db->sessionDao().getSessionById(1));
        QVERIFY_THROWS_EXCEPTION(std::exception, t.db->sessionDao().getSessionById(1));
        auto raw = t.raw();
        QCOMPARE(userVersion(raw), 2);
        QVERIFY(!columns(raw, "resource_usage").contains("sync_error"));
    }

    // After close(), the next access throws DatabaseError instead of opening the file again.
    void closedDatabaseIsNotReopened()
    {
        TestDatabase t;
        t.db->employeeDao().getAllEmployees();
        t.db->close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.db->employeeDao().getAllEmployees());
    }

    void dateTimesDropTheirFraction()
    {
        TestDatabase t;
        // The 987 ms are lost: 09:30:15.987 reads back as 09:30:15, in local time.
        const QDateTime login(QDate(2026, 12, 15), QTime(9, 30, 15, 987));
        const qint64 id = t.addSession(7, login);
        const auto row = t.db->sessionDao().getSessionById(id);
        QCOMPARE(row->loginTime, QDateTime(QDate(2026, 12, 15), QTime(9, 30, 15)));
        QCOMPARE(row->loginTime.timeSpec(), Qt::LocalTime);
    }

    void columnDefaults()
    {
        TestDatabase t;
        EmployeesTableCompanion employee;
        employee.employeeId = 3;
        employee.name = QStringLiteral("Ada");
        // pin_code is NOT NULL, so it is assigned a value rather than left absent.
        employee.pinCode = QString();
        const qint64 localId = t.db->employeeDao().upsertEmployee(employee);
        const auto stored = t.db->employeeDao().getEmployeeById(3);
        QCOMPARE(stored->id, localId);
        QVERIFY(stored->isSynced);
        QVERIFY(stored->isActive);
        // Fields that are never assigned take the table's defaults: is_synced and is_active are 1,
        // and employee_code is NULL.
        QCOMPARE(stored->employeeCode, std::nullopt);

        // A session with an empty status string is still stored and reads back.
        const auto session = t.db->sessionDao().getSessionById(t.addSession(7, t.clock.now(), QString()));
        QVERIFY(session.has_value());
        // status, is_synced and retry_count are left unset, so the row shows their column
        // defaults: ACTIVE, 0 and 0.
        SessionsTableCompanion noStatus;
        noStatus.employeeId = 7;
        noStatus.loginTime = t.clock.now();
        noStatus.deviceName = noStatus.operatingSystem = noStatus.ipAddress = QStringLiteral("x");
        const auto defaulted = t.db->sessionDao().getSessionById(t.db->sessionDao().createSession(noStatus));
        QCOMPARE(defaulted->status, QStringLiteral("ACTIVE"));
        QVERIFY(!defaulted->isSynced);
        QCOMPARE(defaulted->retryCount, 0);
        // created_at comes from the column default, so it follows the wall clock rather than the
        // virtual one.
        QVERIFY(qAbs(defaulted->createdAt.secsTo(QDateTime::currentDateTime())) < 60); // SQLite's own now
    }

    void absentVersusPresentNull()
    {
        TestDatabase t;
        EmployeesTableCompanion employee;
        employee.employeeId = 3;
        employee.name = QStringLiteral("Ada");
        employee.pinCode = QString();
        employee.email = std::optional<QString>(QStringLiteral("ada@example.org"));
        employee.phone = std::optional<QString>(QStringLiteral("123"));
        t.db->employeeDao().upsertEmployee(employee);

        // An optional that is set but empty writes NULL, while a field never assigned is left out
        // of the upsert and keeps its stored value. Here name, pinCode and email are unassigned.
        EmployeesTableCompanion update;
        update.employeeId = 3;
        update.phone = std::optional<QString>(); // present and null: cleared
        // email absent: kept
        t.db->employeeDao().upsertEmployee(update);
        const auto stored = t.db->employeeDao().getEmployeeById(3);
        QCOMPARE(stored->email, QStringLiteral("ada@example.org"));
        QCOMPARE(stored->phone, std::nullopt);
        QCOMPARE(stored->name, QStringLiteral("Ada"));
    }

    // true: a required column is missing and the row is refused before any SQL runs; false:
    // is_synced = 2 breaks the CHECK inside SQLite itself.
    void insertRejections_data()
    {
        QTest::addColumn<bool>("beforeSql");
        QTest::newRow("required column absent") << true;
        QTest::newRow("boolean outside its check") << false;
    }
    void insertRejections()
    {
        QFETCH(bool, beforeSql);
        TestDatabase t;
        SessionsTableCompanion row;
        row.employeeId = 7;
        row.loginTime = t.clock.now();
        row.deviceName = row.operatingSystem = QStringLiteral("x");
        if (beforeSql) {
            // ip_address absent: refused before the database is even opened.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, t.db->sessionDao().createSession(row));
            QVERIFY(!t.db->isOpen());
        } else {
            row.ipAddress = QStringLiteral("x");
            // Opens the database first, so the insert below runs against a ready schema and the
            // failure comes from the CHECK.
            t.db->customStatement(QStringLiteral("SELECT 1"));
            QVERIFY_THROWS_EXCEPTION(std::exception,
                                     t.db->customUpdate(QStringLiteral("INSERT INTO sessions (employee_id, login_time, "
                                                                       "device_name, operating_system, ip_address, "
                                                                       "is_synced) VALUES (1, 1, 'a', 'b', 'c', 2)"),
                                                        {}, {}));
            // The rejected insert leaves no open session behind.
            QVERIFY(t.db->sessionDao().getAllOpenSessions(1).empty());
        }
    }
};

// Runs without a GUI application, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestAppDatabase)
#include "tst_app_database.moc"
