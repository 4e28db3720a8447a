/*
 * Sends one serialized sync batch to the server with the stored access token and turns whatever
 * comes back into a SyncResultModel. syncBatch checks the token first, logs per-key counts read
 * from the body, then posts it. An ok response is parsed by SyncResultModel::fromResponse. A
 * failed response gets its text from messageFor and its outcome from isDefinitiveRefusal. A thrown
 * exception becomes a Rejected failure. Both helpers are static and read only the ApiResponse they
 * are given.
 */
#include "repositories/sync_repository.h"

#include "core/network/api_client.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"
#include "core/utils/log_redactor.h"

#include <nlohmann/json.hpp>

// Prefers the server's own wording. It uses "message" when that key is present and not null,
// otherwise "error", and only a non-empty string counts. For example,
// {"message":null,"error":"Quota"} gives "Quota". For {"message":5} the number is not a string and
// "error" is not consulted, so the text comes from the status checks below.
QString SyncRepository::messageFor(const ApiResponse &failure)
{
    if (failure.isTransportFailure()) {
        return QStringLiteral("No internet connection.");
    }
    // The final argument false stops the parser from throwing: a body that is not JSON becomes a
    // discarded value, is_object() is false, and the status-based texts apply.
    const auto body = nlohmann::json::parse(failure.body.toStdString(), nullptr, false);
    if (body.is_object()) {
        const bool hasMessage = body.contains("message") && !body["message"].is_null();
        const auto &text = hasMessage ? body["message"] : (body.contains("error") ? body["error"] : nlohmann::json());
        if (text.is_string() && !text.get<std::string>().empty()) {
            return QString::fromStdString(text.get<std::string>());
        }
    }
    if (failure.status == 401) {
        return QStringLiteral("Session expired. Please log in again.");
    }
    // This is not a transport failure but there is no HTTP status, so the generic text is
    // returned.
    if (!failure.status) {
        return QStringLiteral("Sync failed. Please try again.");
    }
    return QStringLiteral("Sync failed (HTTP %1).").arg(*failure.status);
}

bool SyncRepository::isDefinitiveRefusal(const ApiResponse &failure)
{
    // Only an HTTP failure that carries a status can be a refusal; transport failures and missing
    // statuses count as conditions to wait out.
    if (failure.failure != ApiResponse::Failure::Http || !failure.status) {
        return false;
    }
    const int status = *failure.status;
    // For example, 404 and 422 give true; 401, 408, 429 and 500 give false.
    return status >= 400 && status <= 499 && status != 401 && status != 408 && status != 429;
}

QCoro::Task<SyncResultModel> SyncRepository::syncBatch(QByteArray body, int itemCount)
{
    // The token is checked before any network use, so a missing or empty token yields
    // NotAuthenticated and nothing is sent.
    const auto token = co_await m_storage.getAuthToken();
    if (!token || token->isEmpty()) {
        qCWarning(lcSync).noquote() << "SyncRepository: no access token stored — nothing sent.";
        co_return SyncResultModel::failure(QStringLiteral("Not authenticated."),
                                           SyncResultModel::Outcome::NotAuthenticated);
    }
    // The body is parsed only for the log line and is posted unchanged. count gives 0 when the
    // body is not a JSON object or the key is missing or not an array.
    const auto json = nlohmann::json::parse(body.toStdString(), nullptr, false);
    auto count = [&json](const char *key) {
        return json.is_object() && json.contains(key) && json[key].is_array() ? int(json[key].size()) : 0;
    };
    qCInfo(lcSync).noquote() << QStringLiteral("SyncRepository: payload counts:\n  tracking_events=%1\n  sessions=%2\n"
                                               "  resource_usage=%3\n  session_periods=%4")
                                    .arg(count("tracking_events"))
                                    .arg(count("sessions"))
                                    .arg(count("resource_usage"))
                                    .arg(count("session_periods"));
    const QString url = LogRedactor::redactUrl(m_client.urlFor(QStringLiteral("/desktop/sync")));
    qCInfo(lcSync).noquote() << "SyncRepository: POST" << url;
    try {
        const ApiResponse response = co_await m_client.post(QStringLiteral("/desktop/sync"), body, *token);
        // An ok HTTP answer can still refuse the batch; fromResponse decides success from the
        // status, the body and itemCount.
        if (response.ok()) {
            SyncResultModel result = SyncResultModel::fromResponse(response.status, response.body, itemCount);
            if (!result.success) {
                qCWarning(lcSync).noquote() << QStringLiteral("SyncRepository: server rejected the batch — %1.")
                                                   .arg(result.message.value_or(QStringLiteral("no message")));
                qCWarning(lcSync).noquote() << "SyncRepository: statusCode=" << response.status.value_or(0);
                qCWarning(lcSync).noquote() << "SyncRepository: response body=" << LogRedactor::redact(QString::fromUtf8(response.body));
            }
            co_return result;
        }
        qCWarning(lcSync).noquote() << "SyncRepository: POST" << url << "failed";
        qCWarning(lcSync).noquote() << "SyncRepository: statusCode=" << response.status.value_or(0);
        qCWarning(lcSync).noquote() << "SyncRepository: response body=" << LogRedactor::redact(QString::fromUtf8(response.body));
        qCWarning(lcSync).noquote() << "SyncRepository: error message=" << response.errorText;
        co_return SyncResultModel::failure(messageFor(response), isDefinitiveRefusal(response)
                                                                     ? SyncResultModel::Outcome::Rejected
                                                                     : SyncResultModel::Outcome::Transient);
    } catch (const std::exception &error) {
        qCWarning(lcSync).noquote() << "SyncRepository: sync failed:" << error.what();
        // An exception from the post is reported as Rejected, not Transient, carrying the
        // exception's text.
        co_return SyncResultModel::failure(QString::fromUtf8(error.what()), SyncResultModel::Outcome::Rejected);
    }
}
