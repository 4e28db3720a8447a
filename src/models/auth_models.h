#pragma once

#include "models/employee_model.h"
#include "models/session_model.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <stdexcept>

// A failed sign-in or profile call; the text is the message shown to the user.
class AuthApiException : public std::runtime_error
{
public:
    explicit AuthApiException(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

// A server answer that lacks a required field or has one of the wrong kind.
class FormatException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct LoginUserModel
{
    QString id;
    QString name;
    QString email;
    std::optional<QString> role;

    static LoginUserModel fromJson(const nlohmann::json &json);
};

struct LoginResponseModel
{
    bool success = false;
    QString message;
    QString accessToken;
    LoginUserModel user;

    static LoginResponseModel fromJson(const nlohmann::json &json);
};

struct UserProfileModel
{
    QString employeeCode;
    QString name;
    QString email;
    std::optional<QString> role, avatar, phone, address, department, designation, status;
    qint64 quizPoints = 0;
    qint64 availablePoints = 0;
    qint64 currentStreak = 0;
    qint64 rank = 0;

    // Reads "data"."user" of the profile answer's user object.
    static UserProfileModel fromJson(const nlohmann::json &user);
};

struct LoginResult
{
    EmployeeModel employee;
    qint64 sessionId = 0;
    std::optional<SessionModel> reusedSession;
};
