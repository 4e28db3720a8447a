/*
 * Turns per-session totals and interruptions into one row per calendar day. It also converts dates
 * between dd-MM-yyyy, used in queries and answers, and yyyy-MM-dd, used for store lookups. build()
 * groups the inputs by the date prefix of their times, then walks from the last day back to the
 * first, so rows come newest first. toJson gives each row its answer form.
 */
#include "day_summary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>

using namespace std::chrono;

std::optional<year_month_day> DaySummary::parseDate(const std::string &text)
{
    static const std::regex pattern(R"(^(\d{2})-(\d{2})-(\d{4})$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    const year_month_day date{year(std::stoi(match[3])), month(unsigned(std::stoi(match[2]))),
                              day(unsigned(std::stoi(match[1])))};
    // Rejects impossible dates such as 31-02 of any year.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

std::string DaySummary::formatDate(const year_month_day &date)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u-%02u-%04d", unsigned(date.day()), unsigned(date.month()),
                  int(date.year()));
    return buffer;
}

std::string DaySummary::isoDay(const year_month_day &date)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return buffer;
}

namespace {
// "2026-12-15T09:05:00.000" -> "09:05 AM"
std::string clockText(const std::string &iso)
{
    // Needs the text through the minutes, 16 characters. Anything shorter shows as "-".
    if (iso.size() < 16) {
        return "-";
    }
    int hour = std::atoi(iso.substr(11, 2).c_str());
    const std::string minutes = iso.substr(14, 2);
    const char *suffix = hour < 12 ? "AM" : "PM";
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM.
    hour %= 12;
    if (hour == 0) {
        hour = 12;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%s %s", hour, minutes.c_str(), suffix);
    return buffer;
}
} // namespace

std::vector<DaySummary::Day> DaySummary::build(year_month_day from, year_month_day to,
                                               const std::vector<ServerStore::SessionTotals> &sessions,
                                               const std::vector<ServerStore::Interruption> &interruptions)
{
    struct Acc
    {
        std::string firstIn, lastOut;
        std::int64_t work = 0, breaks = 0, idle = 0, interrupted = 0;
        bool any = false;
    };
    std::map<std::string, Acc> byDay;
    for (const auto &s : sessions) {
        // Sessions are filed by the day of their login, so one that crosses midnight counts wholly
        // on its first day.
        Acc &acc = byDay[s.loginTime.substr(0, 10)];
        acc.any = true;
        // Negative totals count as zero.
        acc.work += std::max<std::int64_t>(0, s.work);
        acc.breaks += std::max<std::int64_t>(0, s.breaks);
        acc.idle += std::max<std::int64_t>(0, s.idle);
        if (acc.firstIn.empty() || s.loginTime < acc.firstIn) {
            acc.firstIn = s.loginTime;
        }
        // Times compare as text, which orders stamps of the same ISO layout by time. lastOut
        // starts empty, so any logout is later.
        if (s.logoutTime > acc.lastOut) {
            acc.lastOut = s.logoutTime;
        }
    }
    for (const auto &i : interruptions) {
        // A day with only interruptions gets an entry with any still false, which shows as
        // Interrupted.
        Acc &acc = byDay[i.startTime.substr(0, 10)];
        acc.interrupted += std::max<std::int64_t>(0, i.seconds);
    }
    std::vector<Day> out;
    for (sys_days d = sys_days(to); d >= sys_days(from); d -= std::chrono::days(1)) {
        Day day;
        day.date = year_month_day(d);
        const auto it = byDay.find(isoDay(day.date));
        if (it != byDay.end()) {
            const Acc &acc = it->second;
            day.checkin = acc.firstIn.empty() ? "-" : clockText(acc.firstIn);
            day.checkout = acc.lastOut.empty() ? "-" : clockText(acc.lastOut);
            day.work = acc.work;
            day.breaks = acc.breaks;
            day.idle = acc.idle;
            day.interrupted = acc.interrupted;
            day.status = acc.any ? "Completed" : "Interrupted";
        } else {
            // Days with no data are Weekend on Saturday or Sunday and Absent otherwise.
            const weekday wd{d};
            day.status = (wd == Saturday || wd == Sunday) ? "Weekend" : "Absent";
        }
        out.push_back(day);
    }
    return out;
}

nlohmann::ordered_json DaySummary::toJson(const Day &day)
{
    // total is the sum of work, break, idle and interrupted seconds.
    return {{"date", formatDate(day.date)},
            {"checkin", day.checkin},
            {"checkout", day.checkout},
            {"work", day.work},
            {"break", day.breaks},
            {"idle", day.idle},
            {"interrupted", day.interrupted},
            {"total", day.work + day.breaks + day.idle + day.interrupted},
            {"status", day.status}};
}
