#pragma once

#include "core/network/api_response.h"
#include "models/sync_result_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoroTask>

class ApiClient;
class StorageService;

// Posts one sync batch to "/desktop/sync" and reads the answer.
class SyncRepository
{
public:
    SyncRepository(ApiClient &client, StorageService &storage)
        : m_client(client)
        , m_storage(storage)
    {
    }

    QCoro::Task<SyncResultModel> syncBatch(QByteArray body, int itemCount);

    [[nodiscard]] static QString messageFor(const ApiResponse &failure);
    // Whether a failed answer is a definitive refusal of the batch (a 4xx other than 401, 408
    // and 429) rather than a condition to wait out.
    [[nodiscard]] static bool isDefinitiveRefusal(const ApiResponse &failure);

private:
    ApiClient &m_client;
    StorageService &m_storage;
};
