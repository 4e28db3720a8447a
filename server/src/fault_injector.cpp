/*
 * Looks up a test fault for one request by re-reading the rule file on every call, so edits to the
 * file take effect without a restart. Rules are tried in file order and the first whose path and
 * method match wins. A rule with "times" is counted down and the whole file is rewritten before
 * its fault is returned.
 */
#include "fault_injector.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

std::optional<FaultInjector::Fault> FaultInjector::faultFor(const std::string &method, const std::string &path)
{
    if (m_path.empty()) {
        return std::nullopt;
    }
    std::lock_guard lock(m_mutex);
    std::ifstream in(m_path);
    if (!in) {
        return std::nullopt;
    }
    // An unreadable or non-JSON file parses to a discarded value, which fails the array check, so
    // no fault applies.
    nlohmann::json rules = nlohmann::json::parse(in, nullptr, false);
    if (!rules.is_array()) {
        return std::nullopt;
    }
    for (auto &rule : rules) {
        if (!rule.is_object()) {
            continue;
        }
        const std::string rulePath = rule.value("path", "");
        // A rule path may leave out the prefix: "/desktop/sync" matches the request path
        // "/api/desktop/sync".
        const bool pathMatches = rulePath == path || "/api" + rulePath == path;
        const std::string ruleMethod = rule.value("method", "");
        if (!pathMatches || (!ruleMethod.empty() && ruleMethod != method)) {
            continue;
        }
        if (rule.contains("times")) {
            const int times = rule.value("times", 0);
            if (times <= 0) {
                continue;
            }
            rule["times"] = times - 1;
            std::ofstream(m_path, std::ios::trunc) << rules.dump(2);
        }
        Fault fault;
        fault.status = rule.value("status", 0);
        if (rule.contains("body")) {
            fault.body = rule["body"].is_string() ? rule["body"].get<std::string>() : rule["body"].dump();
        }
        fault.delayMs = rule.value("delay_ms", 0);
        fault.drop = rule.value("drop", false);
        fault.malformed = rule.value("malformed", false);
        return fault;
    }
    return std::nullopt;
}
