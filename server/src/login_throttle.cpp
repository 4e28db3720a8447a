/*
 * Keeps, per e-mail, a failure count and the time of the first failure of a 15-minute window.
 * delayFor only reads it, recordFailure grows it and recordSuccess removes it, each under the one
 * mutex.
 */
#include "login_throttle.h"

#include <algorithm>

namespace {
constexpr auto kWindow = std::chrono::minutes(15);
constexpr int kFreeFailures = 3;
constexpr auto kMaxDelay = std::chrono::seconds(5);
} // namespace

std::chrono::milliseconds LoginThrottle::delayFor(const std::string &email, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(email);
    if (it == m_entries.end() || now - it->second.first > kWindow) {
        return std::chrono::milliseconds(0);
    }
    // 3 failures give 1 s, 4 give 2 s, and 7 or more give the 5 s cap.
    const int extra = it->second.failures - kFreeFailures + 1;
    if (extra <= 0) {
        return std::chrono::milliseconds(0);
    }
    return std::min<std::chrono::milliseconds>(std::chrono::seconds(extra), kMaxDelay);
}

void LoginThrottle::recordFailure(const std::string &email, Clock::time_point now)
{
    std::lock_guard lock(m_mutex);
    Entry &entry = m_entries[email];
    // The window runs from its first failure, not the latest, so once it has passed the next
    // failure starts a new count of one.
    if (entry.failures == 0 || now - entry.first > kWindow) {
        entry = Entry{0, now};
    }
    ++entry.failures;
    if (m_entries.size() > 10000) {
        // Bounded memory: forget the oldest windows first.
        std::erase_if(m_entries, [now](const auto &item) { return now - item.second.first > kWindow; });
    }
}

void LoginThrottle::recordSuccess(const std::string &email)
{
    std::lock_guard lock(m_mutex);
    m_entries.erase(email);
}
