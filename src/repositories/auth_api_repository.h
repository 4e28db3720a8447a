#pragma once

#include "core/network/api_response.h"
#include "models/auth_models.h"

#include <QCoroTask>

class ApiClient;

// The sign-in, profile and sign-out calls, with their user-facing failure messages.
class AuthApiRepository
{
public:
    explicit AuthApiRepository(ApiClient &client)
        : m_client(client)
    {
    }

    // Fails with AuthApiException; a malformed answer fails with FormatException.
    QCoro::Task<LoginResponseModel> login(QString email, QString password);
    QCoro::Task<UserProfileModel> getProfile(QString token);
    // Never fails: every transport or status failure is swallowed.
    QCoro::Task<> logout(QString token);

    [[nodiscard]] static QString messageFor(const ApiResponse &failure);

private:
    ApiClient &m_client;
};
