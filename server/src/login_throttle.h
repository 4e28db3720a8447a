#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Slows down repeated failed sign-ins for one e-mail: after 3 failures within 15 minutes each
// further attempt waits one more second, up to 5 seconds. A success clears the count.
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] std::chrono::milliseconds delayFor(const std::string &email, Clock::time_point now);
    void recordFailure(const std::string &email, Clock::time_point now);
    void recordSuccess(const std::string &email);

private:
    struct Entry
    {
        int failures = 0;
        Clock::time_point first;
    };
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};
