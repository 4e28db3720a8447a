/*
 * Wraps the sign-in, profile and sign-out requests of ApiClient and turns failures into
 * user-facing text. login and getProfile throw AuthApiException with messageFor's text on a failed
 * response, and with a fixed message when the body is not the expected JSON. logout only logs when
 * the response is not ok.
 */
#include "repositories/auth_api_repository.h"

#include "core/network/api_client.h"
#include "core/utils/log_categories.h"

#include <nlohmann/json.hpp>

// The server's own message text wins over any status fallback: a 401 whose body carries message
// "Locked" yields "Locked".
QString AuthApiRepository::messageFor(const ApiResponse &failure)
{
    if (failure.isTransportFailure()) {
        return QStringLiteral("No Internet Connection");
    }
    const auto body = nlohmann::json::parse(failure.body.toStdString(), nullptr, false);
    if (body.is_object() && body.contains("message") && body["message"].is_string()) {
        return QString::fromStdString(body["message"].get<std::string>());
    }
    if (failure.status == 401) {
        return QStringLiteral("Session expired. Please log in again.");
    }
    if (failure.status == 400) {
        return QStringLiteral("Invalid email or password.");
    }
    return QStringLiteral("Login failed. Please try again.");
}

QCoro::Task<LoginResponseModel> AuthApiRepository::login(QString email, QString password)
{
    // The credentials go as a JSON body, with no token passed.
    nlohmann::ordered_json request{{"email", email.toStdString()}, {"password", password.toStdString()}};
    const ApiResponse response = co_await m_client.post(QStringLiteral("/auth/user/login"),
                                                        QByteArray::fromStdString(request.dump()));
    if (!response.ok()) {
        throw AuthApiException(messageFor(response));
    }
    const auto body = nlohmann::json::parse(response.body.toStdString(), nullptr, false);
    if (!body.is_object()) {
        throw AuthApiException(QStringLiteral("Unexpected login response from server."));
    }
    LoginResponseModel model = LoginResponseModel::fromJson(body);
    // A successful response can still refuse the sign-in; an empty message falls back to "Login
    // failed.".
    if (!model.success) {
        throw AuthApiException(model.message.isEmpty() ? QStringLiteral("Login failed.") : model.message);
    }
    co_return model;
}

QCoro::Task<UserProfileModel> AuthApiRepository::getProfile(QString token)
{
    const ApiResponse response = co_await m_client.get(QStringLiteral("/user/me"), {}, token);
    if (!response.ok()) {
        throw AuthApiException(messageFor(response));
    }
    const auto body = nlohmann::json::parse(response.body.toStdString(), nullptr, false);
    if (!body.is_object()) {
        throw AuthApiException(QStringLiteral("Unexpected profile response from server."));
    }
    // The user object must sit at data.user; anything else, such as a bare user at the top level,
    // is refused.
    if (!body.contains("data") || !body["data"].is_object() || !body["data"].contains("user") ||
        !body["data"]["user"].is_object()) {
        throw AuthApiException(QStringLiteral("Profile response missing user data."));
    }
    co_return UserProfileModel::fromJson(body["data"]["user"]);
}

QCoro::Task<> AuthApiRepository::logout(QString token)
{
    const ApiResponse response = co_await m_client.post(QStringLiteral("/auth/user/logout"), {}, token);
    if (!response.ok()) {
        // Only a response that is not ok is logged; AuthRepository::logout clears local state
        // afterwards either way.
        qCInfo(lcNetwork).noquote() << "AuthApiRepository: server logout not confirmed; signing out locally.";
    }
}
