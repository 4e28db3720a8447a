/*
 * Persists users, revoked token ids, notifications, items synced from client devices, and office
 * activities and interruptions in one SQLite file whose tables the constructor creates if they are
 * missing. Every public method takes m_mutex and runs its statements on the single connection, so
 * calls from several threads run one at a time. JSON bodies are stored as text and parsed again
 * when read back. sessionsBetween and interruptionsBetween filter on a yyyy-MM-dd day column, and
 * exportAll dumps everything except password hashes.
 */
#include "server_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <chrono>
#include <ctime>

namespace {

// A UTC timestamp to the second in the form yyyy-mm-ddThh:mm:ssZ, used for the created, updated
// and received times.
std::string nowText()
{
    const std::time_t t = std::time(nullptr);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    return buffer;
}

// Twelve random bytes become 24 lowercase hex characters, high nibble first, so the byte 0xa7
// yields "a7".
std::string newUserId()
{
    unsigned char bytes[12];
    randombytes_buf(bytes, sizeof bytes);
    static const char hex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

// NULL columns read as an empty string, so an optional user field that is absent and one that is
// empty look the same to callers.
std::string text(SQLite::Statement &q, int column)
{
    return q.getColumn(column).isNull() ? std::string() : q.getColumn(column).getString();
}

} // namespace

ServerStore::ServerStore(const std::string &path)
    : m_db(std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE
                                                        | SQLite::OPEN_FULLMUTEX))
{
    // WAL lets readers proceed beside a writer, and the 5000 ms busy timeout makes a statement
    // wait for another connection, such as a separate add-user process, before failing with a busy
    // error.
    m_db->exec("PRAGMA journal_mode = WAL");
    m_db->exec("PRAGMA busy_timeout = 5000");
    // E-mails are unique without regard to ASCII case, so "A@x" and "a@x" are the same user; every
    // CREATE uses IF NOT EXISTS, so reopening keeps existing data.
    m_db->exec(R"(CREATE TABLE IF NOT EXISTS users (
        id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, name TEXT NOT NULL,
        password_hash TEXT NOT NULL, employee_code TEXT, department TEXT, designation TEXT, phone TEXT,
        role TEXT, status TEXT NOT NULL DEFAULT 'active', created_at TEXT NOT NULL, updated_at TEXT NOT NULL))");
    m_db->exec(R"(CREATE TABLE IF NOT EXISTS revoked_tokens (jti TEXT PRIMARY KEY, expires_at INTEGER NOT NULL))");
    m_db->exec(R"(CREATE TABLE IF NOT EXISTS notifications (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, body TEXT NOT NULL, received_at TEXT NOT NULL))");
    // The key (employee_id, device, kind, local_id) makes a resent item replace the earlier row
    // instead of duplicating it.
    m_db->exec(R"(CREATE TABLE IF NOT EXISTS synced_items (
        employee_id INTEGER NOT NULL, device TEXT NOT NULL, kind TEXT NOT NULL, local_id INTEGER NOT NULL,
        user_id TEXT NOT NULL, day TEXT NOT NULL, body TEXT NOT NULL, received_at TEXT NOT NULL,
        PRIMARY KEY (employee_id, device, kind, local_id)))");
    m_db->exec(R"(CREATE INDEX IF NOT EXISTS idx_synced_items_day ON synced_items (employee_id, kind, day))");
    // breaks has no natural key, so every addBreak call appends a row, even for a repeated body.
    m_db->exec(R"(CREATE TABLE IF NOT EXISTS breaks (
        id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL, kind TEXT NOT NULL, body TEXT NOT NULL,
        day TEXT, seconds INTEGER, received_at TEXT NOT NULL))");
}

ServerStore::~ServerStore() = default;

// The lookup matches the e-mail case-insensitively through the column collation. An existing user
// keeps its id, stored e-mail spelling, status and created_at, while every other field, empty ones
// included, is overwritten. The find and the insert are ordered by m_mutex only within this
// process.
std::string ServerStore::upsertUser(const User &user)
{
    std::lock_guard lock(m_mutex);
    const std::string now = nowText();
    SQLite::Statement find(*m_db, "SELECT id FROM users WHERE email = ?");
    find.bind(1, user.email);
    if (find.executeStep()) {
        const std::string id = find.getColumn(0).getString();
        SQLite::Statement update(*m_db, "UPDATE users SET name = ?, password_hash = ?, employee_code = ?, "
                                        "department = ?, designation = ?, phone = ?, role = ?, updated_at = ? "
                                        "WHERE id = ?");
        update.bind(1, user.name);
        update.bind(2, user.passwordHash);
        update.bind(3, user.employeeCode);
        update.bind(4, user.department);
        update.bind(5, user.designation);
        update.bind(6, user.phone);
        update.bind(7, user.role);
        update.bind(8, now);
        update.bind(9, id);
        update.exec();
        return id;
    }
    const std::string id = newUserId();
    SQLite::Statement insert(*m_db, "INSERT INTO users (id, email, name, password_hash, employee_code, department, "
                                    "designation, phone, role, created_at, updated_at) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, id);
    insert.bind(2, user.email);
    insert.bind(3, user.name);
    insert.bind(4, user.passwordHash);
    insert.bind(5, user.employeeCode);
    insert.bind(6, user.department);
    insert.bind(7, user.designation);
    insert.bind(8, user.phone);
    insert.bind(9, user.role);
    insert.bind(10, now);
    insert.bind(11, now);
    insert.exec();
    return id;
}

namespace {
// The trailing space lets a WHERE clause be appended, and readUser relies on this column order.
constexpr auto kUserColumns = "SELECT id, email, name, password_hash, employee_code, department, designation, "
                              "phone, role, status FROM users ";

// Builds User by aggregate initialisation from columns 0 to 9 in order, so the SELECT list and the
// member order of User must change together.
ServerStore::User readUser(SQLite::Statement &q)
{
    return {text(q, 0), text(q, 1), text(q, 2), text(q, 3), text(q, 4),
            text(q, 5), text(q, 6), text(q, 7), text(q, 8), text(q, 9)};
}
} // namespace

// Matches case-insensitively through the column collation and returns users whatever their status;
// what a status allows is left to the caller.
std::optional<ServerStore::User> ServerStore::userByEmail(const std::string &email)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement q(*m_db, std::string(kUserColumns) + "WHERE email = ?");
    q.bind(1, email);
    if (!q.executeStep()) {
        return std::nullopt;
    }
    return readUser(q);
}

std::optional<ServerStore::User> ServerStore::userById(const std::string &id)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement q(*m_db, std::string(kUserColumns) + "WHERE id = ?");
    q.bind(1, id);
    if (!q.executeStep()) {
        return std::nullopt;
    }
    return readUser(q);
}

// Each revocation first drops entries whose expiry has passed, which keeps the table small; INSERT
// OR IGNORE makes revoking the same id twice a no-op that keeps the first expiry.
void ServerStore::revokeToken(const std::string &tokenId, std::int64_t expiresAt, std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement purge(*m_db, "DELETE FROM revoked_tokens WHERE expires_at < ?");
    purge.bind(1, static_cast<int64_t>(now));
    purge.exec();
    SQLite::Statement insert(*m_db, "INSERT OR IGNORE INTO revoked_tokens (jti, expires_at) VALUES (?, ?)");
    insert.bind(1, tokenId);
    insert.bind(2, static_cast<int64_t>(expiresAt));
    insert.exec();
}

bool ServerStore::isRevoked(const std::string &tokenId)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement q(*m_db, "SELECT 1 FROM revoked_tokens WHERE jti = ?");
    q.bind(1, tokenId);
    return q.executeStep();
}

void ServerStore::addNotification(const std::string &userId, const nlohmann::ordered_json &body)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement insert(*m_db, "INSERT INTO notifications (user_id, body, received_at) VALUES (?, ?, ?)");
    insert.bind(1, userId);
    insert.bind(2, body.dump());
    insert.bind(3, nowText());
    insert.exec();
}

// All items go in one transaction, so a failing row leaves none stored, because the Transaction
// destructor rolls back when commit is not reached. The statement is reset after each exec so it
// can be rebound, and every row of one call gets the same received_at. A replaced item takes the
// new day and body but keeps its first user_id and received_at.
void ServerStore::storeSyncItems(const std::string &userId, const std::vector<SyncItem> &items)
{
    std::lock_guard lock(m_mutex);
    SQLite::Transaction transaction(*m_db);
    SQLite::Statement upsert(*m_db, "INSERT INTO synced_items (employee_id, device, kind, local_id, user_id, day, "
                                    "body, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                                    "ON CONFLICT (employee_id, device, kind, local_id) DO UPDATE SET "
                                    "day = excluded.day, body = excluded.body");
    const std::string now = nowText();
    for (const SyncItem &item : items) {
        upsert.bind(1, static_cast<int64_t>(item.employeeId));
        upsert.bind(2, item.device);
        upsert.bind(3, item.kind);
        upsert.bind(4, static_cast<int64_t>(item.localId));
        upsert.bind(5, userId);
        upsert.bind(6, item.day);
        upsert.bind(7, item.body);
        upsert.bind(8, now);
        upsert.exec();
        upsert.reset();
    }
    transaction.commit();
}

// Bodies with a "type" key are interruptions and must carry start_time and duration_seconds, or at
// throws before anything is inserted. Their day is the first 10 characters of start_time, the date
// part when it is an ISO timestamp. Other bodies are office activities with a NULL day and NULL
// seconds, so the day range in interruptionsBetween never matches them.
void ServerStore::addBreak(const std::string &userId, const nlohmann::ordered_json &body)
{
    std::lock_guard lock(m_mutex);
    const bool interruption = body.contains("type");
    SQLite::Statement insert(*m_db, "INSERT INTO breaks (user_id, kind, body, day, seconds, received_at) "
                                    "VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, userId);
    insert.bind(2, interruption ? "TRACKING_INTERRUPTED" : "OFFICE_ACTIVITY");
    insert.bind(3, body.dump());
    if (interruption) {
        insert.bind(4, body.at("start_time").get<std::string>().substr(0, 10));
        insert.bind(5, static_cast<int64_t>(body.at("duration_seconds").get<std::int64_t>()));
    } else {
        insert.bind(4);
        insert.bind(5);
    }
    insert.bind(6, nowText());
    insert.exec();
}

// Days are compared as text, which follows date order only for zero-padded yyyy-MM-dd strings, and
// both bounds are inclusive. Missing body fields become an empty string or 0, and a stored body
// that is not valid JSON makes parse throw out of this method.
std::vector<ServerStore::SessionTotals> ServerStore::sessionsBetween(std::int64_t employeeId,
                                                                     const std::string &fromDay,
                                                                     const std::string &toDay)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement q(*m_db, "SELECT body FROM synced_items WHERE employee_id = ? AND kind = 'sessions' "
                               "AND day >= ? AND day <= ?");
    q.bind(1, static_cast<int64_t>(employeeId));
    q.bind(2, fromDay);
    q.bind(3, toDay);
    std::vector<SessionTotals> out;
    while (q.executeStep()) {
        const auto body = nlohmann::json::parse(q.getColumn(0).getString());
        out.push_back({body.value("login_time", ""), body.value("logout_time", ""),
                       body.value("total_work_seconds", std::int64_t(0)),
                       body.value("total_break_seconds", std::int64_t(0)),
                       body.value("total_idle_seconds", std::int64_t(0))});
    }
    return out;
}

// Interruptions are found by server user id rather than by employee id, and their length comes
// from the seconds column written by addBreak, not from the body.
std::vector<ServerStore::Interruption> ServerStore::interruptionsBetween(const std::string &userId,
                                                                         const std::string &fromDay,
                                                                         const std::string &toDay)
{
    std::lock_guard lock(m_mutex);
    SQLite::Statement q(*m_db, "SELECT body, seconds FROM breaks WHERE user_id = ? AND kind = 'TRACKING_INTERRUPTED' "
                               "AND day >= ? AND day <= ?");
    q.bind(1, userId);
    q.bind(2, fromDay);
    q.bind(3, toDay);
    std::vector<Interruption> out;
    while (q.executeStep()) {
        const auto body = nlohmann::json::parse(q.getColumn(0).getString());
        out.push_back({body.value("start_time", ""), q.getColumn(1).getInt64()});
    }
    return out;
}

// Password hashes are left out of the user list, which is ordered by created_at and then id, so
// users created in the same second still come out in a stable order.
nlohmann::ordered_json ServerStore::exportAll()
{
    std::lock_guard lock(m_mutex);
    nlohmann::ordered_json out;
    out["users"] = nlohmann::ordered_json::array();
    SQLite::Statement users(*m_db, "SELECT id, email, name, employee_code, department, designation, phone, role, "
                                   "status, created_at, updated_at FROM users ORDER BY created_at, id");
    while (users.executeStep()) {
        out["users"].push_back({{"id", text(users, 0)},
                                {"email", text(users, 1)},
                                {"name", text(users, 2)},
                                {"employee_code", text(users, 3)},
                                {"department", text(users, 4)},
                                {"designation", text(users, 5)},
                                {"phone", text(users, 6)},
                                {"role", text(users, 7)},
                                {"status", text(users, 8)},
                                {"created_at", text(users, 9)},
                                {"updated_at", text(users, 10)}});
    }
    out["notifications"] = nlohmann::ordered_json::array();
    SQLite::Statement notes(*m_db, "SELECT user_id, body, received_at FROM notifications ORDER BY id");
    while (notes.executeStep()) {
        out["notifications"].push_back({{"user_id", text(notes, 0)},
                                        {"body", nlohmann::ordered_json::parse(text(notes, 1))},
                                        {"received_at", text(notes, 2)}});
    }
    // Only these four kinds are exported; each body gains _user_id, which replaces any key of that
    // name already in the body.
    for (const char *kind : {"tracking_events", "sessions", "resource_usage", "session_periods"}) {
        out[kind] = nlohmann::ordered_json::array();
        SQLite::Statement items(*m_db, "SELECT user_id, body FROM synced_items WHERE kind = ? "
                                       "ORDER BY employee_id, device, local_id");
        items.bind(1, kind);
        while (items.executeStep()) {
            auto body = nlohmann::ordered_json::parse(text(items, 1));
            body["_user_id"] = text(items, 0);
            out[kind].push_back(std::move(body));
        }
    }
    // Break rows are split by kind into two arrays, each body tagged with _user_id and
    // _received_at.
    for (const auto &[key, kind] : {std::pair{"office_activities", "OFFICE_ACTIVITY"},
                                    std::pair{"interruptions", "TRACKING_INTERRUPTED"}}) {
        out[key] = nlohmann::ordered_json::array();
        SQLite::Statement breaks(*m_db, "SELECT user_id, body, received_at FROM breaks WHERE kind = ? ORDER BY id");
        breaks.bind(1, kind);
        while (breaks.executeStep()) {
            auto body = nlohmann::ordered_json::parse(text(breaks, 1));
            body["_user_id"] = text(breaks, 0);
            body["_received_at"] = text(breaks, 2);
            out[key].push_back(std::move(body));
        }
    }
    return out;
}
