#pragma once

#include "server_store.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// One line per day of the day-summary report, built from the synced sessions and the
// recorded interruptions of one employee. Newest day first.
class DaySummary
{
public:
    struct Day
    {
        std::chrono::year_month_day date;
        std::string checkin = "-";
        std::string checkout = "-";
        std::int64_t work = 0, breaks = 0, idle = 0, interrupted = 0;
        std::string status;
    };

    // dd-MM-yyyy; none when not a real date.
    static std::optional<std::chrono::year_month_day> parseDate(const std::string &text);
    static std::string formatDate(const std::chrono::year_month_day &date); // dd-MM-yyyy
    static std::string isoDay(const std::chrono::year_month_day &date);    // yyyy-MM-dd

    static std::vector<Day> build(std::chrono::year_month_day from, std::chrono::year_month_day to,
                                  const std::vector<ServerStore::SessionTotals> &sessions,
                                  const std::vector<ServerStore::Interruption> &interruptions);
    static nlohmann::ordered_json toJson(const Day &day);
};
