#pragma once

#include <mutex>
#include <optional>
#include <string>

// Test-only faults, read from a JSON file at every request:
//   [{"path": "/api/desktop/sync", "method": "POST", "status": 503, "body": {...}, "times": 2},
//    {"path": "/api/desktop/sync", "delay_ms": 1500},
//    {"path": "/api/user/me", "drop": true},
//    {"path": "/api/desktop/day-summary", "malformed": true}]
// "method" and "times" are optional (no "times": every request). Rules with "times" are
// counted down in the file. The first matching rule applies.
class FaultInjector
{
public:
    struct Fault
    {
        int status = 0;           // answer with this status (0: no status fault)
        std::string body;         // body of that answer (JSON text or plain text)
        int delayMs = 0;          // wait before handling the request normally
        bool drop = false;        // close the connection without a complete answer
        bool malformed = false;   // answer 200 with a body that is not JSON
    };

    explicit FaultInjector(std::string path)
        : m_path(std::move(path))
    {
    }

    [[nodiscard]] bool enabled() const { return !m_path.empty(); }
    std::optional<Fault> faultFor(const std::string &method, const std::string &path);

private:
    std::string m_path;
    std::mutex m_mutex;
};
