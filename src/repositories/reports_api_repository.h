#pragma once

#include "core/network/api_response.h"
#include "models/day_summary_models.h"

#include <QCoroTask>
#include <QDate>

#include <stdexcept>

class ApiClient;
class StorageService;

class ReportsApiException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One page of the employee's day-by-day summary from the server.
class ReportsApiRepository
{
public:
    static constexpr int PageSize = 10;

    ReportsApiRepository(ApiClient &client, StorageService &storage)
        : m_client(client)
        , m_storage(storage)
    {
    }

    QCoro::Task<DaySummaryPage> getDaySummaryPage(QDate fromDate, int page, QDate toDate);
    [[nodiscard]] static QString messageFor(const ApiResponse &failure);
    // The answer's body read as a page; throws ReportsApiException on a refusal.
    static DaySummaryPage parse(const QByteArray &body);

private:
    ApiClient &m_client;
    StorageService &m_storage;
};
