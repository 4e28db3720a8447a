#pragma once

#include "core/database/sql_value.h"
#include "core/database/tables/table_info.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

class Clock;
class EmployeeDao;
class SessionDao;
class TrackingDao;
class SyncQueueDao;
class ResourceUsageDao;
class SessionPeriodDao;

// A cancellable subscription of a live query; cancelling (or destroying) it stops the
// re-runs. Move-only.
class QuerySubscription
{
public:
    QuerySubscription() = default;
    explicit QuerySubscription(std::weak_ptr<bool> alive)
        : m_alive(std::move(alive))
    {
    }
    QuerySubscription(QuerySubscription &&) noexcept = default;
    QuerySubscription &operator=(QuerySubscription &&other) noexcept;
    QuerySubscription(const QuerySubscription &) = delete;
    QuerySubscription &operator=(const QuerySubscription &) = delete;
    ~QuerySubscription() { cancel(); }

    void cancel();
    [[nodiscard]] bool active() const;

private:
    std::weak_ptr<bool> m_alive;
};

// The local SQLite database: the system of record. Opened lazily on the first statement,
// created or upgraded to the current schema version, and closed when the object graph is torn
// down. A failed open or migration is remembered and every later use fails with that error.
class AppDatabase : public QObject
{
    Q_OBJECT
public:
    static constexpr int SchemaVersion = 4;
    using ConnectionFactory = std::function<std::unique_ptr<SQLite::Database>()>;

    AppDatabase(ConnectionFactory factory, const Clock &clock, QObject *parent = nullptr);
    ~AppDatabase() override;

    // Opens the file at path (created when missing) with SQLite's defaults and writes the
    // "Database File: " console line.
    static ConnectionFactory fileConnection(const QString &path);

    // Schema entities, in creation order.
    static const TableInfo &employeesTable();
    static const TableInfo &sessionsTable();
    static const TableInfo &trackingEventsTable();
    static const TableInfo &syncQueueTable();
    static const TableInfo &resourceUsageTable();
    static const TableInfo &sessionPeriodsTable();
    static const std::vector<const TableInfo *> &allTables();
    static const IndexInfo &idxResourceUsageEmployee();
    static const IndexInfo &idxResourceUsageSession();
    static const IndexInfo &idxResourceUsageSynced();
    static const IndexInfo &idxResourceUsageRecordedAt();
    static const IndexInfo &idxSessionPeriodsSession();
    static const IndexInfo &idxSessionPeriodsEmployee();
    static const IndexInfo &idxSessionPeriodsType();
    static const IndexInfo &idxSessionPeriodsSynced();
    static const std::vector<const IndexInfo *> &allIndexes();

    EmployeeDao &employeeDao();
    SessionDao &sessionDao();
    TrackingDao &trackingDao();
    SyncQueueDao &syncQueueDao();
    ResourceUsageDao &resourceUsageDao();
    SessionPeriodDao &sessionPeriodDao();

    [[nodiscard]] const Clock &clock() const { return m_clock; }

    // Raw statement that returns nothing ("VACUUM", pragmas).
    void customStatement(const QString &sql);
    // Raw modifying statement with bound arguments; returns the number of changed rows and
    // re-runs the live queries of the tables it declares as changed.
    int customUpdate(const QString &sql, const SqlArgs &args, const QSet<QString> &updates);

    // Statement helpers for the access objects.
    int execute(const char *sql, const SqlArgs &args = {});
    qint64 insert(const TableInfo &table, const Sql::ColumnList &columns);
    int updateById(const TableInfo &table, const Sql::ColumnList &columns, qint64 id);
    template<class Row>
    std::vector<Row> select(const char *sql, const SqlArgs &args = {});
    template<class Row>
    std::optional<Row> selectOne(const char *sql, const SqlArgs &args = {})
    {
        auto rows = select<Row>(sql, args);
        if (rows.empty()) {
            return std::nullopt;
        }
        return std::move(rows.front());
    }
    qint64 queryInt(const char *sql, const SqlArgs &args = {});

    // Runs the statements of fn in one transaction: all of them or none.
    void transaction(const std::function<void()> &fn);

    // Calls onChange after every write to one of the tables, until the subscription ends.
    QuerySubscription watch(const QSet<QString> &tables, std::function<void()> onChange);

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool isClosed() const { return m_closed; }
    void close();

    // The open connection (opening and migrating it on first use).
    SQLite::Database &connection();

private:
    void migrate(SQLite::Database &db);
    void noteChanged(const char *table);
    void deliverChanges();
    static void updateHook(void *self, int op, const char *db, const char *table, long long rowid);

    ConnectionFactory m_factory;
    const Clock &m_clock;
    std::unique_ptr<SQLite::Database> m_db;
    std::exception_ptr m_failure;
    bool m_closed = false;

    struct Watcher
    {
        QSet<QString> tables;
        std::function<void()> onChange;
        std::shared_ptr<bool> alive;
    };
    std::vector<Watcher> m_watchers;
    QSet<QString> m_pendingChanges;
    bool m_delivering = false;

    std::unique_ptr<EmployeeDao> m_employeeDao;
    std::unique_ptr<SessionDao> m_sessionDao;
    std::unique_ptr<TrackingDao> m_trackingDao;
    std::unique_ptr<SyncQueueDao> m_syncQueueDao;
    std::unique_ptr<ResourceUsageDao> m_resourceUsageDao;
    std::unique_ptr<SessionPeriodDao> m_sessionPeriodDao;
};

#include <SQLiteCpp/Statement.h>

template<class Row>
std::vector<Row> AppDatabase::select(const char *sql, const SqlArgs &args)
{
    SQLite::Statement statement(connection(), sql);
    Sql::bindAll(statement, args);
    std::vector<Row> rows;
    while (statement.executeStep()) {
        rows.push_back(Row::fromStatement(statement));
    }
    return rows;
}
