#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// The reference server's SQLite database. Every method is safe to call from the HTTP worker
// threads (one connection behind one mutex).
class ServerStore
{
public:
    struct User
    {
        std::string id;
        std::string email;
        std::string name;
        std::string passwordHash;
        std::string employeeCode;
        std::string department;
        std::string designation;
        std::string phone;
        std::string role;
        std::string status;
    };

    // A synced item, keyed by employee, device, kind and the client's local id.
    struct SyncItem
    {
        std::int64_t employeeId;
        std::string device;
        std::string kind;
        std::int64_t localId;
        std::string day; // yyyy-MM-dd of the item's own time, for the day summary
        std::string body;
    };

    struct SessionTotals
    {
        std::string loginTime;
        std::string logoutTime;
        std::int64_t work = 0, breaks = 0, idle = 0;
    };
    struct Interruption
    {
        std::string startTime;
        std::int64_t seconds = 0;
    };

    explicit ServerStore(const std::string &path);
    ~ServerStore();

    // Inserts or updates by e-mail; returns the user id.
    std::string upsertUser(const User &user);
    std::optional<User> userByEmail(const std::string &email);
    std::optional<User> userById(const std::string &id);

    void revokeToken(const std::string &tokenId, std::int64_t expiresAt, std::int64_t now);
    bool isRevoked(const std::string &tokenId);

    void addNotification(const std::string &userId, const nlohmann::ordered_json &body);
    // Stores every item once in one transaction; a repeated key replaces the stored copy.
    void storeSyncItems(const std::string &userId, const std::vector<SyncItem> &items);
    void addBreak(const std::string &userId, const nlohmann::ordered_json &body);

    // Sessions and interruptions of the user whose day lies in [fromDay, toDay] (yyyy-MM-dd).
    std::vector<SessionTotals> sessionsBetween(std::int64_t employeeId, const std::string &fromDay,
                                               const std::string &toDay);
    std::vector<Interruption> interruptionsBetween(const std::string &userId, const std::string &fromDay,
                                                   const std::string &toDay);

    // Everything stored, without password hashes.
    nlohmann::ordered_json exportAll();

private:
    std::mutex m_mutex;
    std::unique_ptr<SQLite::Database> m_db;
};
