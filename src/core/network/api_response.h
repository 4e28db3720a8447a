#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The outcome of one request to the tracking server.
struct ApiResponse
{
    enum class Failure {
        None,       // a 2xx answer
        Http,       // an answer with another status
        Timeout,    // connect, send or receive took longer than allowed
        Connection, // no connection could be made or it broke off
        Other       // anything else (the request could not even be sent)
    };

    Failure failure = Failure::None;
    std::optional<int> status;
    QByteArray body;
    QString errorText;             // the client's own description of a failure
    bool hadAuthorization = false; // the request carried an "Authorization" header

    [[nodiscard]] bool ok() const { return failure == Failure::None; }
    [[nodiscard]] bool isTransportFailure() const
    {
        return failure == Failure::Timeout || failure == Failure::Connection;
    }
};
