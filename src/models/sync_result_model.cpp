/*
 * Turns the HTTP answer to one sync batch into a result: how many rows the server took and how the
 * batch is to be treated. fromResponse starts from the status code, lets a JSON body override
 * success, count and message, and maps the final success to Accepted or Rejected. failure builds a
 * result for cases decided without a usable answer.
 */
#include "models/sync_result_model.h"

#include <nlohmann/json.hpp>

#include <cmath>

SyncResultModel SyncResultModel::failure(const QString &message, Outcome outcome)
{
    SyncResultModel result;
    result.success = false;
    result.synced = 0;
    result.message = message;
    result.outcome = outcome;
    return result;
}

namespace {

// Walks the keys in the given order and returns the first one that is present and non-null; the
// bool chooses the data object over the top level.
const nlohmann::json *firstNonNull(const nlohmann::json &body, const nlohmann::json &data,
                                   std::initializer_list<std::pair<bool, const char *>> keys)
{
    for (const auto &[inData, key] : keys) {
        const nlohmann::json &from = inData ? data : body;
        if (from.contains(key) && !from[key].is_null()) {
            return &from[key];
        }
    }
    return nullptr;
}

// Accepts integers, floats cut toward zero (3.9 gives 3) and numeric text with surrounding spaces;
// anything else gives no count.
std::optional<int> countOf(const nlohmann::json &value)
{
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_number_float()) {
        return int(std::trunc(value.get<double>()));
    }
    if (value.is_string()) {
        bool ok = false;
        const int parsed = QString::fromStdString(value.get<std::string>()).trimmed().toInt(&ok);
        if (ok) {
            return parsed;
        }
    }
    return std::nullopt;
}

} // namespace

SyncResultModel SyncResultModel::fromResponse(std::optional<int> status, const QByteArray &body, int itemCount)
{
    SyncResultModel result;
    // A missing status counts as failure unless the body says otherwise.
    result.success = status && *status >= 200 && *status <= 299;
    const auto json = nlohmann::json::parse(body.toStdString(), nullptr, false);
    if (json.is_discarded() && !body.trimmed().isEmpty()) {
        // A garbled answer does not tell whether the batch was taken: send it again later (the
        // server stores each item once, so nothing is duplicated).
        return failure(QStringLiteral("Unexpected sync response from server."), Outcome::Transient);
    }
    if (!json.is_discarded() && json.is_object()) {
        // A missing or non-object data is treated as empty, so only top-level keys can match.
        const nlohmann::json data = json.contains("data") && json["data"].is_object() ? json["data"] : nlohmann::json::object();
        const nlohmann::json *success = firstNonNull(json, data, {{false, "success"}, {true, "success"}});
        if (success && success->is_boolean()) {
            result.success = success->get<bool>();
        }
        const nlohmann::json *count = firstNonNull(json, data,
                                                   {{false, "synced"}, {false, "synced_count"}, {false, "count"},
                                                    {true, "synced"}, {true, "synced_count"}, {true, "count"}});
        const auto parsed = count ? countOf(*count) : std::nullopt;
        // With no usable count, a successful answer counts the whole batch and a failed one counts
        // 0: itemCount 25, success true and no count field give synced 25.
        result.synced = parsed.value_or(result.success ? itemCount : 0);
        const nlohmann::json *message =
            firstNonNull(json, data, {{false, "message"}, {false, "error"}, {true, "message"}, {true, "error"}});
        if (message) {
            if (!message->is_string()) {
                throw std::runtime_error("The sync answer's message is not a text.");
            }
            result.message = QString::fromStdString(message->get<std::string>());
        }
    } else {
        // Reached by an empty body or JSON that is not an object: status 204 with an empty body is
        // Accepted with every item synced, and status 500 is Rejected with the generic message.
        result.synced = result.success ? itemCount : 0;
        if (!result.success) {
            result.message = QStringLiteral("Unexpected sync response from server.");
        }
    }
    result.outcome = result.success ? Outcome::Accepted : Outcome::Rejected;
    return result;
}

QString SyncResultModel::toString() const
{
    return QStringLiteral("SyncResultModel(success: %1, synced: %2)")
        .arg(success ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(synced);
}
