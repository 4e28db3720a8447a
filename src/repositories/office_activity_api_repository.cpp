/*
 * Talks to the server's office-activity endpoints: it fetches the list of activity kinds, logs a
 * timed activity and records a tracking interruption. Both writes go through postBreak to
 * "/desktop/break", which attaches the stored token when there is one. Every failure becomes an
 * OfficeActivityApiException whose text comes from messageFor or from the server's own message.
 * asMap lets objects that arrive either as JSON or as JSON encoded inside a string be read the
 * same way.
 */
#include "repositories/office_activity_api_repository.h"

#include "core/network/api_client.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"
#include "models/json_time.h"

#include <nlohmann/json.hpp>

// The user-facing text is chosen in this order: a transport failure first, then a non-empty server
// string, then a 401-specific text, then a generic one.
QString OfficeActivityApiRepository::messageFor(const ApiResponse &failure)
{
    if (failure.isTransportFailure()) {
        return QStringLiteral("No Internet Connection");
    }
    // Parsing without exceptions turns a non-JSON body into a discarded value, which is not an
    // object, so the code falls through to the status checks.
    const auto body = nlohmann::json::parse(failure.body.toStdString(), nullptr, false);
    if (body.is_object()) {
        // "error" is consulted only when "message" is absent. A "message" key holding a non-string
        // therefore hides any "error" value.
        const auto &text = body.contains("message") ? body["message"] : (body.contains("error") ? body["error"] : nlohmann::json());
        if (text.is_string() && !text.get<std::string>().empty()) {
            return QString::fromStdString(text.get<std::string>());
        }
    }
    if (failure.status == 401) {
        return QStringLiteral("Session expired. Please log in again.");
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

std::optional<nlohmann::json> OfficeActivityApiRepository::asMap(const nlohmann::json &value)
{
    if (value.is_object()) {
        return value;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // A blank or whitespace-only string gives none before any parse is attempted.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            return std::nullopt;
        }
        const auto decoded = nlohmann::json::parse(text, nullptr, false);
        if (!decoded.is_discarded() && decoded.is_object()) {
            return decoded;
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> OfficeActivityApiRepository::bearer()
{
    const auto token = co_await m_storage.getAuthToken();
    if (token && !token->isEmpty()) {
        co_return token;
    }
    co_return std::nullopt;
}

QCoro::Task<QStringList> OfficeActivityApiRepository::getBreakTypes()
{
    // A missing token does not stop the request; it is still made, with the token passed as none.
    const std::optional<QString> token = co_await bearer();
    const QString path = QStringLiteral("/desktop/break-types");
    const ApiResponse response = co_await m_client.get(path, ApiClient::Query(), token);
    if (!response.ok()) {
        qCWarning(lcNetwork).noquote() << "OfficeActivityApiRepository: getBreakTypes failed" << response.status.value_or(0);
        throw OfficeActivityApiException(messageFor(response).toStdString());
    }
    const auto parsed = nlohmann::json::parse(response.body.toStdString(), nullptr, false);
    const auto body = parsed.is_discarded() ? std::nullopt : asMap(parsed);
    if (!body) {
        throw OfficeActivityApiException("Unexpected break-types response from server.");
    }
    // Only an explicit boolean false counts as a refusal; a missing or non-boolean "success" lets
    // reading continue.
    if (body->contains("success") && (*body)["success"].is_boolean() && !(*body)["success"].get<bool>()) {
        const auto &message = (*body).contains("message") ? (*body)["message"] : nlohmann::json();
        throw OfficeActivityApiException(message.is_string() ? message.get<std::string>()
                                                             : std::string("Could not fetch activity types."));
    }
    // data may be an object or a JSON-encoded string; both are read through asMap.
    const auto data = body->contains("data") ? asMap((*body)["data"]) : std::nullopt;
    if (!data || !data->contains("break_types") || !(*data)["break_types"].is_array()) {
        throw OfficeActivityApiException("Break-types response missing break_types.");
    }
    QStringList kinds;
    for (const auto &element : (*data)["break_types"]) {
        // Non-string elements are kept as their JSON text, so a number 5 becomes "5". Entries that
        // trim to empty are dropped.
        const QString text =
            (element.is_string() ? QString::fromStdString(element.get<std::string>()) : QString::fromStdString(element.dump()))
                .trimmed();
        if (!text.isEmpty()) {
            kinds << text;
        }
    }
    qCInfo(lcNetwork).noquote() << QStringLiteral("OfficeActivityApiRepository: %1 activity type(s) fetched.").arg(kinds.size());
    co_return kinds;
}

QCoro::Task<> OfficeActivityApiRepository::postBreak(QByteArray body, QString explicitFalseText, QString successLog,
                                                     QString failureLog)
{
    const std::optional<QString> token = co_await bearer();
    const QString path = QStringLiteral("/desktop/break");
    const ApiResponse response = co_await m_client.post(path, body, token);
    if (!response.ok()) {
        qCWarning(lcNetwork).noquote() << failureLog << response.status.value_or(0) << response.errorText;
        throw OfficeActivityApiException(messageFor(response).toStdString());
    }
    const auto parsed = nlohmann::json::parse(response.body.toStdString(), nullptr, false);
    // Unlike getBreakTypes, an OK answer with an unreadable or non-object body counts as success
    // here. Only an explicit "success": false throws.
    const auto answer = parsed.is_discarded() ? std::nullopt : asMap(parsed);
    if (answer && answer->contains("success") && (*answer)["success"].is_boolean() &&
        !(*answer)["success"].get<bool>()) {
        const auto &message = answer->contains("message") ? (*answer)["message"] : nlohmann::json();
        // The server's message is used only when it is a string; otherwise the caller-supplied
        // fallback text is used.
        throw OfficeActivityApiException(message.is_string() ? message.get<std::string>()
                                                             : explicitFalseText.toStdString());
    }
    qCInfo(lcNetwork).noquote() << successLog;
}

QCoro::Task<> OfficeActivityApiRepository::logBreak(QString activityKind, int minutes)
{
    // duration_minutes goes as a decimal string, so 15 becomes "15". createBreak, by contrast,
    // sends duration_seconds as a JSON number.
    nlohmann::ordered_json body{{"break_type", activityKind.toStdString()},
                                {"duration_minutes", std::to_string(minutes)}}; // sent as text
    co_await postBreak(QByteArray::fromStdString(body.dump()), QStringLiteral("Could not log the activity."),
                       QStringLiteral("OfficeActivityApiRepository: logged \"%1\" (%2 min).").arg(activityKind).arg(minutes),
                       QStringLiteral("OfficeActivityApiRepository: logBreak failed for \"%1\" (%2 min).")
                           .arg(activityKind)
                           .arg(minutes));
}

QCoro::Task<> OfficeActivityApiRepository::createBreak(qint64 durationSeconds, QDateTime startTime, QDateTime endTime)
{
    // Both times use JsonTime::formatPlain, the same formatter the session notices use for their
    // timestamp.
    nlohmann::ordered_json body{{"type", "TRACKING_INTERRUPTED"},
                                {"start_time", JsonTime::formatPlain(startTime)},
                                {"end_time", JsonTime::formatPlain(endTime)},
                                {"duration_seconds", durationSeconds}};
    co_await postBreak(QByteArray::fromStdString(body.dump()), QStringLiteral("Could not record the interruption."),
                       QStringLiteral("OfficeActivityApiRepository: createBreak \"TRACKING_INTERRUPTED\" (%1s) recorded.")
                           .arg(durationSeconds),
                       QStringLiteral("OfficeActivityApiRepository: createBreak failed for \"TRACKING_INTERRUPTED\" (%1s).")
                           .arg(durationSeconds));
}
