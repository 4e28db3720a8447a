#pragma once

#include "core/network/api_response.h"
#include "repositories/office_activity_api.h"

#include <nlohmann/json_fwd.hpp>

#include <QStringList>

#include <optional>

class ApiClient;
class StorageService;

// Office-activity kinds, timed office activities and tracking interruptions ("breaks" to the
// server). Failures reach the caller as OfficeActivityApiException with the user's message.
class OfficeActivityApiRepository final : public OfficeActivityApi
{
public:
    OfficeActivityApiRepository(ApiClient &client, StorageService &storage)
        : m_client(client)
        , m_storage(storage)
    {
    }

    QCoro::Task<QStringList> getBreakTypes();
    QCoro::Task<> logBreak(QString activityKind, int minutes);
    QCoro::Task<> createBreak(qint64 durationSeconds, QDateTime startTime, QDateTime endTime) override;

    [[nodiscard]] static QString messageFor(const ApiResponse &failure);
    // An object taken as it is; a text holding a JSON object decoded; anything else none.
    [[nodiscard]] static std::optional<nlohmann::json> asMap(const nlohmann::json &value);

private:
    QCoro::Task<std::optional<QString>> bearer();
    QCoro::Task<> postBreak(QByteArray body, QString explicitFalseText, QString successLog, QString failureLog);

    ApiClient &m_client;
    StorageService &m_storage;
};
