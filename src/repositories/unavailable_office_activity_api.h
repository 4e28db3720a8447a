#pragma once

#include "repositories/office_activity_api.h"

// Stands in for the server client until the build has one: nothing can be recorded.
class UnavailableOfficeActivityApi final : public OfficeActivityApi
{
public:
    QCoro::Task<> createBreak(qint64, QDateTime, QDateTime) override
    {
        throw OfficeActivityApiException("Something went wrong. Please try again.");
        co_return;
    }
};
