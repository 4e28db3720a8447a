#include "core/database/app_database.h"

#include "core/database/dao/employee_dao.h"
#include "core/database/dao/resource_usage_dao.h"
#include "core/database/dao/session_dao.h"
#include "core/database/dao/session_period_dao.h"
#include "core/database/dao/sync_queue_dao.h"
#include "core/database/dao/tracking_dao.h"
#include "core/database/tables/employees_table.h"
#include "core/database/tables/resource_usage_table.h"
#include "core/database/tables/session_periods_table.h"
#include "core/database/tables/sessions_table.h"
#include "core/database/tables/sync_queue_table.h"
#include "core/database/tables/tracking_events_table.h"
#include "core/utils/log_categories.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <iostream>

// The current subscription is cancelled first so its watcher stops; other is left empty, so its
// destructor's cancel does nothing. A self-move is ignored.
QuerySubscription &QuerySubscription::operator=(QuerySubscription &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_alive = std::move(other.m_alive);
    }
    return *this;
}

// Clearing the flag makes deliverChanges skip the watcher and later erase it; resetting the weak
// pointer makes further calls no-ops.
void QuerySubscription::cancel()
{
    if (auto alive = m_alive.lock()) {
        *alive = false;
    }
    m_alive.reset();
}

// False for a default-constructed or cancelled subscription, and once the database has dropped its
// shared flag.
bool QuerySubscription::active() const
{
    auto alive = m_alive.lock();
    return alive && *alive;
}

// No connection is opened here; the first statement opens it through connection().
AppDatabase::AppDatabase(ConnectionFactory factory, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_clock(clock)
{
}

AppDatabase::~AppDatabase()
{
    close();
}

// The path is captured by value, and each call of the returned factory opens a new connection;
// connection() calls it only while m_db is null.
AppDatabase::ConnectionFactory AppDatabase::fileConnection(const QString &path)
{
    return [path]() {
        std::cout << "Database File: " << path.toStdString() << std::endl;
        return std::make_unique<SQLite::Database>(path.toStdString(),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    };
}

const TableInfo &AppDatabase::employeesTable() { return EmployeesTable::info(); }
const TableInfo &AppDatabase::sessionsTable() { return SessionsTable::info(); }
const TableInfo &AppDatabase::trackingEventsTable() { return TrackingEventsTable::info(); }
const TableInfo &AppDatabase::syncQueueTable() { return SyncQueueTable::info(); }
const TableInfo &AppDatabase::resourceUsageTable() { return ResourceUsageTable::info(); }
const TableInfo &AppDatabase::sessionPeriodsTable() { return SessionPeriodsTable::info(); }

// Order matters: migrate creates a fresh schema by walking this list from front to back. The
// vector is a function-local static, built once on first call.
const std::vector<const TableInfo *> &AppDatabase::allTables()
{
    static const std::vector<const TableInfo *> tables{&employeesTable(),    &sessionsTable(),
                                                       &trackingEventsTable(), &syncQueueTable(),
                                                       &resourceUsageTable(), &sessionPeriodsTable()};
    return tables;
}

// Each generated accessor returns a function-local static IndexInfo, built once on first call.
#define TALLYVANE_INDEX(accessor, name, sql)                                                                 \
    const IndexInfo &AppDatabase::accessor()                                                                 \
    {                                                                                                        \
        static const IndexInfo index{name, sql};                                                             \
        return index;                                                                                        \
    }
TALLYVANE_INDEX(idxResourceUsageEmployee, "idx_resource_usage_employee",
                "CREATE INDEX idx_resource_usage_employee ON resource_usage (employee_id)")
TALLYVANE_INDEX(idxResourceUsageSession, "idx_resource_usage_session",
                "CREATE INDEX idx_resource_usage_session ON resource_usage (session_id)")
TALLYVANE_INDEX(idxResourceUsageSynced, "idx_resource_usage_synced",
                "CREATE INDEX idx_resource_usage_synced ON resource_usage (is_synced)")
TALLYVANE_INDEX(idxResourceUsageRecordedAt, "idx_resource_usage_recorded_at",
                "CREATE INDEX idx_resource_usage_recorded_at ON resource_usage (recorded_at)")
TALLYVANE_INDEX(idxSessionPeriodsSession, "idx_session_periods_session",
                "CREATE INDEX idx_session_periods_session ON session_periods (session_id)")
TALLYVANE_INDEX(idxSessionPeriodsEmployee, "idx_session_periods_employee",
                "CREATE INDEX idx_session_periods_employee ON session_periods (employee_id)")
TALLYVANE_INDEX(idxSessionPeriodsType, "idx_session_periods_type",
                "CREATE INDEX idx_session_periods_type ON session_periods (type)")
TALLYVANE_INDEX(idxSessionPeriodsSynced, "idx_session_periods_synced",
                "CREATE INDEX idx_session_periods_synced ON session_periods (is_synced)")
#undef TALLYVANE_INDEX

const std::vector<const IndexInfo *> &AppDatabase::allIndexes()
{
    // Indexes are created only after all tables, since each one refers to the resource_usage or
    // session_periods table.
    static const std::vector<const IndexInfo *> indexes{
        &idxResourceUsageEmployee(), &idxResourceUsageSession(),  &idxResourceUsageSynced(),
        &idxResourceUsageRecordedAt(), &idxSessionPeriodsSession(), &idxSessionPeriodsEmployee(),
        &idxSessionPeriodsType(),    &idxSessionPeriodsSynced()};
    return indexes;
}

namespace {
// Builds the access object on its first request and keeps it in the slot, so each AppDatabase has
// at most one of each and they live as long as the database.
template<class Dao>
Dao &lazyDao(std::unique_ptr<Dao> &slot, AppDatabase &db)
{
    if (!slot) {
        slot = std::make_unique<Dao>(db);
    }
    return *slot;
}
} // namespace

EmployeeDao &AppDatabase::employeeDao() { return lazyDao(m_employeeDao, *this); }
SessionDao &AppDatabase::sessionDao() { return lazyDao(m_sessionDao, *this); }
TrackingDao &AppDatabase::trackingDao() { return lazyDao(m_trackingDao, *this); }
SyncQueueDao &AppDatabase::syncQueueDao() { return lazyDao(m_syncQueueDao, *this); }
ResourceUsageDao &AppDatabase::resourceUsageDao() { return lazyDao(m_resourceUsageDao, *this); }
SessionPeriodDao &AppDatabase::sessionPeriodDao() { return lazyDao(m_sessionPeriodDao, *this); }

// False before the first statement, after a failed open and after close.
bool AppDatabase::isOpen() const
{
    return m_db != nullptr;
}

// The checks run in a fixed order: a closed database throws, then a remembered open failure is
// rethrown, and only then is a connection opened. If the factory or migrate throws, m_db stays
// null and the stored exception makes every later call fail without retrying.
SQLite::Database &AppDatabase::connection()
{
    if (m_closed) {
        throw DatabaseError("The database has been closed.");
    }
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    if (!m_db) {
        try {
            auto db = m_factory();
            migrate(*db);
            // The hook is installed only after migration has succeeded, and passes this as the
            // context that updateHook receives.
            sqlite3_update_hook(db->getHandle(), &AppDatabase::updateHook, this);
            m_db = std::move(db);
        } catch (const std::exception &error) {
            qCCritical(lcDatabase).noquote() << "AppDatabase: opening the database failed:" << error.what();
            m_failure = std::current_exception();
            throw;
        }
    }
    return *m_db;
}

void AppDatabase::migrate(SQLite::Database &db)
{
    // A new file reports 0, which selects the full creation branch below.
    const int stored = db.execAndGet("PRAGMA user_version").getInt();
    if (stored == SchemaVersion) {
        return;
    }
    // One transaction: a failing step leaves the file exactly as it was.
    SQLite::Transaction transaction(db);
    if (stored == 0) {
        for (const TableInfo *table : allTables()) {
            db.exec(table->createSql);
        }
        for (const IndexInfo *index : allIndexes()) {
            db.exec(index->createSql);
        }
    } else if (stored < SchemaVersion) {
        qCInfo(lcDatabase).noquote() << "AppDatabase: upgrading schema from version" << stored << "to"
                                     << SchemaVersion;
        if (stored < 2) {
            db.exec(resourceUsageTable().createSql);
        }
        if (stored < 3) {
            db.exec(R"(ALTER TABLE "sessions" ADD COLUMN "retry_count" INTEGER NOT NULL DEFAULT 0)");
            db.exec(R"(ALTER TABLE "sessions" ADD COLUMN "sync_error" TEXT NULL)");
            if (stored == 2) {
                db.exec(R"(ALTER TABLE "resource_usage" ADD COLUMN "sync_error" TEXT NULL)");
            }
        }
        if (stored < 4) {
            db.exec(sessionPeriodsTable().createSql);
        }
    } else {
        qCWarning(lcDatabase).noquote() << "AppDatabase: schema version" << stored
                                        << "is newer than this build; rewriting it to" << SchemaVersion;
    }
    // Written inside the transaction, so the version number changes only if every step before it
    // succeeded.
    db.exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
    transaction.commit();
}

// Safe to call repeatedly. m_closed is set even when no connection was ever opened, so any later
// connection() call throws.
void AppDatabase::close()
{
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (m_db) {
        // The hook is removed before the connection is destroyed, so SQLite can no longer call
        // back into this object.
        sqlite3_update_hook(m_db->getHandle(), nullptr, nullptr);
        m_db.reset();
        qCInfo(lcDatabase).noquote() << "AppDatabase: closed.";
    }
}

// Matches SQLite's callback signature; only the table name is used, and the operation and row id
// are ignored.
void AppDatabase::updateHook(void *self, int, const char *, const char *table, long long)
{
    static_cast<AppDatabase *>(self)->noteChanged(table);
}

// The set removes duplicates: three inserts into one table leave a single entry, so its watchers
// run once per delivery pass.
void AppDatabase::noteChanged(const char *table)
{
    m_pendingChanges.insert(QString::fromUtf8(table));
}

void AppDatabase::deliverChanges()
{
    // Live queries run only once the statement has finished (SQLite forbids using the
    // connection inside its update hook), and a watcher that writes again is served by the
    // outer loop rather than by recursion.
    if (m_delivering) {
        return;
    }
    m_delivering = true;
    // The pending set is swapped out, so writes made by callbacks collect in a fresh set for the
    // next turn of the loop. Example: a watcher on sessions that writes tracking_events leads to a
    // second pass serving the tracking_events watchers.
    while (!m_pendingChanges.isEmpty()) {
        const QSet<QString> changed = std::exchange(m_pendingChanges, {});
        // Cancelled watchers are pruned here, before any callback runs.
        std::erase_if(m_watchers, [](const Watcher &w) { return !*w.alive; });
        const auto watchers = m_watchers; // a callback may add or cancel subscriptions
        for (const Watcher &watcher : watchers) {
            // The flag is checked again because an earlier callback in the same pass may have
            // cancelled this watcher.
            if (*watcher.alive && watcher.tables.intersects(changed)) {
                // A failing callback is logged and skipped, so the remaining watchers still run
                // and m_delivering is reset at the end.
                try {
                    watcher.onChange();
                } catch (const std::exception &error) {
                    qCWarning(lcDatabase).noquote() << "AppDatabase: live query failed:" << error.what();
                }
            }
        }
    }
    m_delivering = false;
}

// The database holds the shared flag while the returned subscription holds only a weak pointer to
// it. onChange is not called at subscription time, only after later writes.
QuerySubscription AppDatabase::watch(const QSet<QString> &tables, std::function<void()> onChange)
{
    auto alive = std::make_shared<bool>(true);
    m_watchers.push_back(Watcher{tables, std::move(onChange), alive});
    return QuerySubscription(alive);
}

// The statement lives in its own block so it is finished and destroyed before deliverChanges lets
// watchers use the connection.
int AppDatabase::execute(const char *sql, const SqlArgs &args)
{
    int changes = 0;
    {
        SQLite::Statement statement(connection(), sql);
        Sql::bindAll(statement, args);
        changes = statement.exec();
    }
    deliverChanges();
    return changes;
}

// A read, so no changes are delivered. It throws when the query yields no row, which an aggregate
// such as COUNT never does.
qint64 AppDatabase::queryInt(const char *sql, const SqlArgs &args)
{
    SQLite::Statement statement(connection(), sql);
    Sql::bindAll(statement, args);
    if (!statement.executeStep()) {
        throw DatabaseError(std::string("query returned no row: ") + sql);
    }
    return statement.getColumn(0).getInt64();
}

// Example: columns a and b on table t build INSERT INTO "t" ("a", "b") VALUES (?, ?); an empty
// list builds INSERT INTO "t" DEFAULT VALUES. Any missing required column throws before SQL is
// built.
qint64 AppDatabase::insert(const TableInfo &table, const Sql::ColumnList &columns)
{
    for (const std::string &required : table.requiredColumns) {
        if (!columns.contains(required)) {
            throw DatabaseError("Cannot insert into " + std::string(table.name) + ": required column "
                                + required + " is absent.");
        }
    }
    std::string sql = std::string("INSERT INTO \"") + table.name + "\" ";
    if (columns.empty()) {
        sql += "DEFAULT VALUES";
    } else {
        std::string names;
        std::string marks;
        for (const std::string &name : columns.names()) {
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
            marks += marks.empty() ? "?" : ", ?";
        }
        sql += "(" + names + ") VALUES (" + marks + ")";
    }
    qint64 id = 0;
    {
        SQLite::Database &db = connection();
        SQLite::Statement statement(db, sql);
        Sql::bindAll(statement, columns.values());
        statement.exec();
        // The row id is read from the same connection right after the insert, before any watcher
        // can run another statement.
        id = db.getLastInsertRowid();
    }
    deliverChanges();
    return id;
}

// An empty column list returns 0 without opening the database. Example: columns a and b with id 7
// build UPDATE "t" SET "a" = ?, "b" = ? WHERE "id" = ? with the arguments a, b, 7.
int AppDatabase::updateById(const TableInfo &table, const Sql::ColumnList &columns, qint64 id)
{
    if (columns.empty()) {
        return 0;
    }
    std::string sql = std::string("UPDATE \"") + table.name + "\" SET ";
    bool first = true;
    for (const std::string &name : columns.names()) {
        sql += (first ? "\"" : ", \"") + name + "\" = ?";
        first = false;
    }
    sql += " WHERE \"id\" = ?";
    SqlArgs args = columns.values();
    args.emplace_back(id);
    return execute(sql.c_str(), args);
}

// Any row changes made by the statement are recorded by the update hook and then delivered.
void AppDatabase::customStatement(const QString &sql)
{
    connection().exec(sql.toStdString());
    deliverChanges();
}

// The declared tables are added to whatever the hook recorded, so their watchers run even when the
// hook reports nothing for this statement.
int AppDatabase::customUpdate(const QString &sql, const SqlArgs &args, const QSet<QString> &updates)
{
    int changes = 0;
    {
        SQLite::Statement statement(connection(), sql.toStdString());
        Sql::bindAll(statement, args);
        changes = statement.exec();
    }
    m_pendingChanges.unite(updates);
    deliverChanges();
    return changes;
}

// Writes inside fn find m_delivering set, so their deliverChanges calls return at once and their
// tables collect in m_pendingChanges. Only the outermost call clears the flag, on commit and on
// failure alike; the exception is then rethrown.
void AppDatabase::transaction(const std::function<void()> &fn)
{
    {
        const bool outermost = !m_delivering;
        m_delivering = true; // live queries wait until the transaction has ended
        try {
            SQLite::Transaction transaction(connection());
            fn();
            transaction.commit();
        } catch (...) {
            if (outermost) {
                m_delivering = false;
            }
            throw;
        }
        if (outermost) {
            m_delivering = false;
        }
    }
    // One delivery pass after the transaction serves every table it touched.
    deliverChanges();
}
