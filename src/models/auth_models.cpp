/*
 * Builds the sign-in and profile models from server JSON, throwing FormatException with the record
 * and key when a field is missing or of the wrong kind. Three local helpers set the rules:
 * requiredText demands a string, optionalText allows an absent or null value but rejects other
 * kinds, and wholeNumber reads absent or null as 0 but rejects non-integers. Some fields are only
 * checked and not kept, so a malformed value there still fails the whole parse.
 */
#include "models/auth_models.h"

#include <nlohmann/json.hpp>

namespace {

QString requiredText(const nlohmann::json &json, const char *key, const char *record)
{
    if (!json.contains(key) || !json[key].is_string()) {
        throw FormatException(std::string(record) + ": \"" + key + "\" must be a text.");
    }
    return QString::fromStdString(json[key].get<std::string>());
}

std::optional<QString> optionalText(const nlohmann::json &json, const char *key, const char *record)
{
    if (!json.contains(key) || json[key].is_null()) {
        return std::nullopt;
    }
    if (!json[key].is_string()) {
        throw FormatException(std::string(record) + ": \"" + key + "\" must be a text.");
    }
    return QString::fromStdString(json[key].get<std::string>());
}

// For example {"rank": 3.5} throws, while a missing rank gives 0.
qint64 wholeNumber(const nlohmann::json &json, const char *key, const char *record)
{
    if (!json.contains(key) || json[key].is_null()) {
        return 0;
    }
    if (!json[key].is_number_integer()) {
        throw FormatException(std::string(record) + ": \"" + key + "\" must be a whole number.");
    }
    return json[key].get<qint64>();
}

} // namespace

LoginUserModel LoginUserModel::fromJson(const nlohmann::json &json)
{
    // A null or array user fails here before any field is read.
    if (!json.is_object()) {
        throw FormatException("LoginUserModel: the user must be an object.");
    }
    LoginUserModel user;
    user.id = requiredText(json, "id", "LoginUserModel");
    user.name = requiredText(json, "name", "LoginUserModel");
    user.email = requiredText(json, "email", "LoginUserModel");
    user.role = optionalText(json, "role", "LoginUserModel");
    optionalText(json, "avatar", "LoginUserModel"); // must be text when present; not kept
    return user;
}

LoginResponseModel LoginResponseModel::fromJson(const nlohmann::json &json)
{
    LoginResponseModel model;
    // success is true only for the JSON boolean true, so the text "true" or the number 1 reads as
    // false.
    model.success = json.contains("success") && json["success"].is_boolean() && json["success"].get<bool>();
    model.message = json.contains("message") && json["message"].is_string()
                        ? QString::fromStdString(json["message"].get<std::string>())
                        : QString();
    // A refusal without data returns with an empty token and user, while a success without data is
    // malformed.
    if (!json.contains("data") || !json["data"].is_object()) {
        if (!model.success) {
            return model; // a refusal carries no data; its message is what matters
        }
        throw FormatException("Login response missing \"data\".");
    }
    const auto &data = json["data"];
    model.accessToken = requiredText(data, "accessToken", "LoginResponseModel");
    // A missing user becomes a null JSON value, which LoginUserModel::fromJson rejects as not an
    // object.
    model.user = LoginUserModel::fromJson(data.contains("user") ? data["user"] : nlohmann::json());
    return model;
}

UserProfileModel UserProfileModel::fromJson(const nlohmann::json &user)
{
    constexpr auto record = "UserProfileModel";
    UserProfileModel p;
    // _id must be text but is not stored.
    requiredText(user, "_id", record);
    p.employeeCode = optionalText(user, "employee_id", record).value_or(QString());
    p.name = requiredText(user, "name", record);
    p.email = requiredText(user, "email", record);
    p.role = optionalText(user, "role", record);
    p.avatar = optionalText(user, "avatar", record);
    p.phone = optionalText(user, "phone", record);
    p.address = optionalText(user, "address", record);
    p.department = optionalText(user, "department", record);
    p.designation = optionalText(user, "designation", record);
    p.status = optionalText(user, "status", record);
    p.quizPoints = wholeNumber(user, "quiz_points", record);
    p.availablePoints = wholeNumber(user, "available_points", record);
    p.currentStreak = wholeNumber(user, "currentStreak", record);
    p.rank = wholeNumber(user, "rank", record);
    // These three values are only validated: a non-integer throws, and a valid value is dropped.
    for (const char *checked : {"earned_points", "redeemed_points", "longestStreak"}) {
        wholeNumber(user, checked, record);
    }
    return p;
}
