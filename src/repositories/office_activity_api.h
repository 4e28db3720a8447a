#pragma once

#include <QCoroTask>
#include <QDateTime>

#include <stdexcept>

// A failed office-activity call; the text is the message shown to the user.
class OfficeActivityApiException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server calls for office activities ("breaks" to the server).
class OfficeActivityApi
{
public:
    virtual ~OfficeActivityApi() = default;
    // Records one tracking interruption; fails with OfficeActivityApiException.
    virtual QCoro::Task<> createBreak(qint64 durationSeconds, QDateTime startTime, QDateTime endTime) = 0;
};
