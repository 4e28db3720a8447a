/*
 * Fetches one page of the day-by-day report from "/desktop/day-summary" and turns the JSON answer
 * into a DaySummaryPage. getDaySummaryPage builds the query and attaches the stored token when it
 * is non-empty. Any non-OK response goes to messageFor, whose text becomes a ReportsApiException.
 * A successful body goes through parse, which throws unless the server explicitly reports success.
 */
#include "repositories/reports_api_repository.h"

#include "core/network/api_client.h"
#include "core/storage/storage_service.h"
#include "core/utils/log_categories.h"

#include <nlohmann/json.hpp>

QString ReportsApiRepository::messageFor(const ApiResponse &failure)
{
    if (failure.isTransportFailure()) {
        return QStringLiteral("No Internet Connection");
    }
    const auto body = nlohmann::json::parse(failure.body.toStdString(), nullptr, false);
    if (body.is_object()) {
        // "message" is tried before "errors", and each counts only as a non-empty string, so an
        // "errors" array or object is ignored.
        for (const char *key : {"message", "errors"}) {
            if (body.contains(key) && body[key].is_string() && !body[key].get<std::string>().empty()) {
                return QString::fromStdString(body[key].get<std::string>());
            }
        }
    }
    if (failure.status == 401) {
        return QStringLiteral("Session expired. Please log in again.");
    }
    // A 401 is matched first. After that, any status of 500 or above, when a status exists, gives
    // the server-error text.
    if (failure.status && *failure.status >= 500) {
        return QStringLiteral("Server error. Please try again.");
    }
    return QStringLiteral("Something went wrong. Please try again.");
}

DaySummaryPage ReportsApiRepository::parse(const QByteArray &bytes)
{
    const auto body = nlohmann::json::parse(bytes.toStdString(), nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw ReportsApiException("Unexpected day-summary response from server.");
    }
    // A missing or non-boolean "success" counts as a failure and throws, with the server's message
    // when it is a string.
    const bool success = body.contains("success") && body["success"].is_boolean() && body["success"].get<bool>();
    if (!success) {
        const QString message = body.contains("message") && body["message"].is_string()
                                    ? QString::fromStdString(body["message"].get<std::string>())
                                    : QString();
        throw ReportsApiException(message.isEmpty() ? "Could not fetch the report." : message.toStdString());
    }
    DaySummaryPage page;
    if (body.contains("data") && body["data"].is_object()) {
        const auto &data = body["data"];
        if (data.contains("days") && data["days"].is_array()) {
            for (const auto &day : data["days"]) {
                // Non-object entries in days are skipped without error.
                if (day.is_object()) {
                    page.items.push_back(DaySummaryItem::fromJson(day));
                }
            }
        }
        // count starts as the number of parsed items. It is replaced only by a server "count" that
        // is a JSON integer or a string reading as a whole number. The string " 42 " passes that
        // check, while "4.2" or a float 4.2 keeps the item count.
        page.count = qint64(page.items.size());
        if (data.contains("count")) {
            const auto &count = data["count"];
            bool ok = count.is_number_integer();
            if (count.is_string()) {
                QString::fromStdString(count.get<std::string>()).trimmed().toLongLong(&ok);
            }
            if (ok) {
                page.count = LenientJson::wholeNumber(count);
            }
        }
    }
    if (body.contains("pagination") && body["pagination"].is_object()) {
        page.pagination = Pagination::fromJson(body["pagination"]);
    }
    return page;
}

QCoro::Task<DaySummaryPage> ReportsApiRepository::getDaySummaryPage(QDate fromDate, int page, QDate toDate)
{
    // Both dates are written as a two-digit day, a two-digit month and a four-digit year joined by
    // hyphens. limit is always PageSize.
    const ApiClient::Query query{{QStringLiteral("page"), QString::number(page)},
                                 {QStringLiteral("limit"), QString::number(PageSize)},
                                 {QStringLiteral("fromDate"), fromDate.toString(QStringLiteral("dd-MM-yyyy"))},
                                 {QStringLiteral("toDate"), toDate.toString(QStringLiteral("dd-MM-yyyy"))}};
    // The joined params string only feeds the log line; the request itself is built from query.
    QStringList params;
    for (const auto &[key, value] : query) {
        params << key + QLatin1Char('=') + value;
    }
    qCInfo(lcNetwork).noquote() << "ReportsApiRepository: GET /desktop/day-summary params=" + params.join(QLatin1Char('&'));
    const auto stored = co_await m_storage.getAuthToken();
    std::optional<QString> token;
    if (stored && !stored->isEmpty()) {
        token = *stored;
    }
    const QString path = QStringLiteral("/desktop/day-summary");
    const ApiResponse response = co_await m_client.get(path, query, token);
    qCInfo(lcNetwork).noquote() << "ReportsApiRepository: response status=" << response.status.value_or(0);
    if (!response.ok()) {
        qCWarning(lcNetwork).noquote() << "ReportsApiRepository: day summary failed" << response.errorText;
        throw ReportsApiException(messageFor(response).toStdString());
    }
    DaySummaryPage result = parse(response.body);
    // When the answer has no pagination object, the log falls back to the requested page and "?"
    // for the total.
    qCInfo(lcNetwork).noquote() << QStringLiteral("ReportsApiRepository: parsed %1 day-summary record(s), page=%2 of %3.")
                                       .arg(result.items.size())
                                       .arg(result.pagination ? result.pagination->page : page)
                                       .arg(result.pagination ? QString::number(result.pagination->totalPages)
                                                              : QStringLiteral("?"));
    co_return result;
}
